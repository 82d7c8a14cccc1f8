/*
 * Drives the application through its command line, files handed over by another instance, Open,
 * Save, Save As and the user guide, and checks window titles, window files, bytes on disk and the
 * messages shown. Dialogs are answered from queues while the call runs, so a test fills them
 * before it calls the application and afterwards reads what was asked. start builds a new
 * application with fresh dialogs. Save and Save As act on the active window, which is why tests
 * with two windows bring one to the front first.
 */
#include "app/TavloEditorApplication.h"
#include "app/controllers/EditorController.h"

#include "../model/ProgramFixtures.h"
#include "AppTestSupport.h"

#include <gtest/gtest.h>

using namespace tavlo::test;

namespace
{
class TavloEditorApplicationTest : public AppTest
{
protected:
    // Holds the distinct program unless told otherwise, so a loaded file can be told from the
    // default program of an untitled window.
    juce::File programFile (const juce::String& relativePath, const ProgramData& program = makeDistinctProgram())
    {
        auto file = folder().getChildFile (relativePath);
        file.getParentDirectory().createDirectory();
        return writeProgramFile (file, program);
    }

    // Has the name of a program file but the wrong contents, so it can be read and must still be
    // rejected.
    juce::File brokenFile (const juce::String& name)
    {
        auto file = folder().getChildFile (name);
        file.replaceWithText ("not a program");
        return file;
    }

    const std::vector<int> distinct = toInts (programFileBytes (makeDistinctProgram()));
};

// Runs the test in a working directory of its own.
struct WorkingDirectory
{
    // The initialiser of previous runs before this body, so the old directory is recorded before
    // it is left. It has to be restored because all tests in the process share one working
    // directory.
    explicit WorkingDirectory (const juce::File& dir) { dir.setAsCurrentWorkingDirectory(); }
    ~WorkingDirectory() { previous.setAsCurrentWorkingDirectory(); }

    juce::File previous = juce::File::getCurrentWorkingDirectory();
};
} // namespace

// Runs each command line in a fresh application and compares the titles of its windows and the
// messages it showed.
TEST_F (TavloEditorApplicationTest, StartsWithTheFilesOfTheCommandLineOrOneUntitledWindow)
{
    programFile ("a.tvl");
    programFile ("with blanks/my program.tvl");
    brokenFile ("broken.tvl");

    // Names with quotes of their own, which the framework passes on as they are.
    for (auto name : { "\"quoted\".tvl", "'single'.tvl", "\"a b\".tvl", "\"x y\"" })
        programFile (name);

    const auto dir = folder().getFullPathName();

    struct Case
    {
        juce::String commandLine;
        juce::StringArray titles;
        juce::StringArray messages;
    };

    // An unquoted path with blanks opens as one file if the whole line names one. A line that
    // begins with an option opens nothing, even when a file follows. A missing file gives a
    // different message depending on its place: alone it is reported as a bad format, after a.tvl
    // as a file that does not exist.
    const Case cases[] = {
        { "", { "Tavlo Editor - Untitled1" }, {} },
        { "   ", { "Tavlo Editor - Untitled1" }, {} },
        { dir + "/a.tvl", { "Tavlo Editor - a.tvl" }, {} },
        { "\"" + dir + "/with blanks/my program.tvl\"", { "Tavlo Editor - my program.tvl" }, {} },
        { dir + "/with blanks/my program.tvl", { "Tavlo Editor - my program.tvl" }, {} },
        { "a.tvl", { "Tavlo Editor - a.tvl" }, {} }, // from the working directory
        { "-x", { "Tavlo Editor - Untitled1" }, {} },
        { "-x a.tvl", { "Tavlo Editor - Untitled1" }, {} },
        { "a.tvl \"with blanks/my program.tvl\"", { "Tavlo Editor - a.tvl", "Tavlo Editor - my program.tvl" }, {} },
        { "\"quoted\".tvl", { "Tavlo Editor - \"quoted\".tvl" }, {} },
        { "'single'.tvl", { "Tavlo Editor - 'single'.tvl" }, {} },
        { "\"a b\".tvl", { "Tavlo Editor - \"a b\".tvl" }, {} },
        { "\"x y\"", { "Tavlo Editor - \"x y\"" }, {} },
        { "broken.tvl", { "Tavlo Editor - Untitled1" }, { "Bad File Format" } },
        { "missing.tvl", { "Tavlo Editor - Untitled1" }, { "Bad File Format" } },
        { "broken.tvl a.tvl", { "Tavlo Editor - a.tvl" }, { "Bad File Format" } },
        { "a.tvl missing.tvl", { "Tavlo Editor - a.tvl" }, { "File does not exist" } },
    };

    // Relative names in the table are looked up from here.
    const WorkingDirectory cwd (folder());

    for (auto& c : cases)
    {
        start (c.commandLine);
        EXPECT_EQ (windowNames(), c.titles) << c.commandLine;
        EXPECT_EQ (dialogs->messages, c.messages) << c.commandLine;

        if (window (0).getFile() != juce::File())
        {
            // The window's data has no F0 in front and no F7 at the end, so the first and last
            // bytes of the file are left out: 115 of 117 remain.
            EXPECT_EQ (toInts (window (0).getSysExData()), std::vector<int> (distinct.begin() + 1, distinct.end() - 1)) << c.commandLine;
        }

        // Called by hand so that the next case can build its own application. The framework's own
        // call at the end then finds app empty and just runs the message loop.
        TearDown();
    }
}

TEST_F (TavloEditorApplicationTest, AFileHandedOverReplacesTheActiveWindowsProgram)
{
    start();
    const auto file = programFile ("handed over.tvl");

    // Quoted because the name contains a blank. No second window may open; the one that is there
    // takes over the file and its title.
    app->anotherInstanceStarted ("\"" + file.getFullPathName() + "\"");
    pump();
    EXPECT_EQ (windowNames(), juce::StringArray ({ "Tavlo Editor - handed over.tvl" }));
    EXPECT_EQ (window (0).getFile(), file);

    // A file that cannot be read as a program must leave the window with the title it had.
    app->anotherInstanceStarted (brokenFile ("bad.tvl").getFullPathName());
    EXPECT_EQ (dialogs->messages, juce::StringArray ("Bad File Format"));
    EXPECT_EQ (windowNames(), juce::StringArray ({ "Tavlo Editor - handed over.tvl" }));
}

TEST_F (TavloEditorApplicationTest, SaveWritesTheProgramFileOfTheWindow)
{
    const auto file = programFile ("saved.tvl");
    start (file.getFullPathName());

    window (0).showPadParam (1, 7, PadParam::note, 99);
    app->saveFile();

    const auto written = fileBytes (file);
    // Asserted, not just expected, because the indexes below rely on this length.
    ASSERT_EQ (written.size(), 117u);
    EXPECT_EQ (std::vector<int> (written.begin(), written.begin() + 8), (std::vector<int> { 0xf0, 0x47, 0x00, 0x26, 0x64, 0x00, 0x6d, 0x00 }));
    EXPECT_EQ (written.back(), 0xf7);
    // The data follows the 8 bytes checked above. Pad index 7 at 4 bytes a pad adds 28, so the
    // note is at 8 + 51 + 28 = 87.
    EXPECT_EQ (written[8 + 51 + 4 * 7], 99);
    EXPECT_TRUE (dialogs->choosers.empty());
    EXPECT_TRUE (dialogs->messages.isEmpty());
}

TEST_F (TavloEditorApplicationTest, SaveOfAnUntitledWindowAsksForANameOnce)
{
    start();
    const auto chosen = folder().getChildFile ("new program"); // no extension

    dialogs->saveAnswers.push_back (chosen);
    app->saveFile();

    ASSERT_EQ (dialogs->choosers.size(), 1u);
    EXPECT_EQ (dialogs->choosers[0].title, "Select Filename to save");
    // The first dialog of a new application starts in the home folder, because lastPath still has
    // its initial value.
    EXPECT_EQ (dialogs->choosers[0].startingPoint, juce::File::getSpecialLocation (juce::File::userHomeDirectory));
    EXPECT_EQ (dialogs->choosers[0].pattern, "*.tvl");

    // The extension is added to the name that was typed, so nothing may appear under the bare
    // name.
    const auto saved = chosen.withFileExtension ("tvl");
    EXPECT_FALSE (chosen.exists());
    EXPECT_EQ (fileBytes (saved), toInts (programFileBytes (makeDefaultProgram())));
    EXPECT_EQ (window (0).getName(), "Tavlo Editor - new program.tvl");
    EXPECT_EQ (window (0).getFile(), saved);
    EXPECT_EQ (app->lastPath, saved.getFullPathName());

    // The window now has a file, so this Save must write there directly. The edited value is at 8
    // + 83 = 91.
    window (0).showKnobParam (0, KnobParam::cc, 77);
    app->saveFile();
    EXPECT_EQ (dialogs->choosers.size(), 1u) << "the second Save asks nothing";
    EXPECT_EQ (fileBytes (saved)[8 + 83], 77);
}

TEST_F (TavloEditorApplicationTest, SaveAsMovesTheWindowToTheNewFile)
{
    const auto a = programFile ("a.tvl");
    const auto before = fileBytes (a);
    start (a.getFullPathName());

    const auto b = folder().getChildFile ("b.tvl");
    dialogs->saveAnswers.push_back (b);
    window (0).showGlobalParam (GlobalParam::arpTempo, 99);
    app->saveFileAs();

    EXPECT_EQ (window (0).getName(), "Tavlo Editor - b.tvl");
    EXPECT_EQ (window (0).getFile(), b);
    EXPECT_EQ (fileBytes (b)[19], 99);
    // b.tvl did not exist, so there was nothing to ask about.
    EXPECT_TRUE (dialogs->overwriteQuestions.empty());

    // A second edit and a plain Save show where the window points now: b.tvl changes from 99 to
    // 100, while a.tvl keeps the bytes it started with.
    window (0).showGlobalParam (GlobalParam::arpTempo, 100);
    app->saveFile();
    EXPECT_EQ (fileBytes (b)[19], 100);
    EXPECT_EQ (fileBytes (a), before);
}

TEST_F (TavloEditorApplicationTest, SaveAsAsksBeforeReplacingAFileUnderItsFinalName)
{
    const auto existing = programFile ("kept.tvl", makeDefaultProgram());
    const auto before = fileBytes (existing);
    start();
    // The window must differ from kept.tvl, or an unwanted save would leave the same bytes and go
    // unnoticed.
    window (0).applyProgramValues (valuesOf (makeDistinctProgram()), false);
    pump();

    // Typed without the extension; the question is about the file that would be replaced.
    dialogs->saveAnswers.push_back (folder().getChildFile ("kept"));
    dialogs->overwriteAnswers.push_back (false);
    app->saveFileAs();

    // The question names kept.tvl although kept was typed. The answer no must leave the file, the
    // window and lastPath alone.
    EXPECT_EQ (dialogs->overwriteQuestions, std::vector<juce::File> { existing });
    EXPECT_EQ (fileBytes (existing), before);
    EXPECT_EQ (window (0).getName(), "Tavlo Editor - Untitled1");
    EXPECT_EQ (window (0).getFile(), juce::File());
    EXPECT_EQ (app->lastPath, "~") << "nothing was written";

    // The same window tries again, this time with the full name and the answer yes.
    dialogs->saveAnswers.push_back (existing);
    dialogs->overwriteAnswers.push_back (true);
    app->saveFileAs();
    EXPECT_EQ (fileBytes (existing), distinct);
    EXPECT_EQ (window (0).getFile(), existing);
    EXPECT_EQ (app->lastPath, existing.getFullPathName());
}

TEST_F (TavloEditorApplicationTest, AFailedWriteIsReportedAndChangesNothing)
{
    const auto file = programFile ("a.tvl");
    start (file.getFullPathName());
    // A path below a regular file cannot be created by any user, so this write fails even when the
    // tests run as root.
    const auto unwritable = file.getChildFile ("b.tvl"); // inside a file

    dialogs->saveAnswers.push_back (unwritable);
    app->saveFileAs();
    EXPECT_EQ (dialogs->messages, juce::StringArray ("Error Saving file"));
    EXPECT_EQ (window (0).getName(), "Tavlo Editor - a.tvl");
    EXPECT_EQ (window (0).getFile(), file);
    EXPECT_EQ (app->lastPath, "~");

    // The window's own file can no longer be written: a folder with something in it
    // has taken its place.
    file.deleteFile();
    // create also makes the missing parent folder, so a.tvl is now a folder. Being non-empty, it
    // cannot be quietly removed to make way for a file.
    file.getChildFile ("inside").create();
    dialogs->messages.clear();
    app->saveFile();
    EXPECT_EQ (dialogs->messages, juce::StringArray ("Error Saving file"));
    EXPECT_EQ (window (0).getFile(), file);
}

// With no window there is nothing to save, so both commands report an error before a file dialog
// opens.
TEST_F (TavloEditorApplicationTest, SavingWithoutAWindowReportsAnError)
{
    start();
    manager().closeAllWindows();

    app->saveFile();
    app->saveFileAs();
    EXPECT_EQ (dialogs->messages, juce::StringArray ({ "Error Saving file", "Error Saving file" }));
    EXPECT_TRUE (dialogs->choosers.empty());
}

TEST_F (TavloEditorApplicationTest, NothingIsWrittenForAWindowClosedWhileItsDialogWasOpen)
{
    start();
    manager().newWindow();
    auto* second = &window (1);
    ASSERT_TRUE (activate (*second));

    const auto target = folder().getChildFile ("never.tvl");
    dialogs->saveAnswers.push_back (target);
    // Runs inside the file dialog, before it returns the chosen name. By the time Save As has its
    // answer, the window it was started for is gone.
    dialogs->whileChooserOpen = [this, second]
    { manager().closeWindow (second); };
    app->saveFileAs();

    // Unlike a save without any window, this one ends silently: no file, no message, and the
    // remaining window is not saved in its place.
    EXPECT_FALSE (target.exists());
    EXPECT_TRUE (dialogs->messages.isEmpty());
    EXPECT_EQ (windowNames(), juce::StringArray ({ "Tavlo Editor - Untitled1" }));
    EXPECT_EQ (app->lastPath, "~");
}

TEST_F (TavloEditorApplicationTest, OpenStartsWhereTheLastDialogEnded)
{
    start();
    const auto a = programFile ("a.tvl");

    dialogs->openAnswers.push_back (a);
    app->openFile();
    // An empty file stands for cancelling. The dialog is still recorded, which gives the second
    // starting point to compare, but it must open no window.
    dialogs->openAnswers.push_back ({}); // cancelled
    app->openFile();

    ASSERT_EQ (dialogs->choosers.size(), 2u);
    EXPECT_EQ (dialogs->choosers[0].title, "Select File");
    EXPECT_EQ (dialogs->choosers[0].pattern, "*.tvl");
    EXPECT_EQ (dialogs->choosers[0].startingPoint, juce::File::getSpecialLocation (juce::File::userHomeDirectory));
    EXPECT_EQ (dialogs->choosers[1].startingPoint, a);
    // Open leaves the untitled window alone and puts the file in a window of its own.
    EXPECT_EQ (windowNames(), juce::StringArray ({ "Tavlo Editor - Untitled1", "Tavlo Editor - a.tvl" }));
    EXPECT_EQ (window (1).getFile(), a);
}

TEST_F (TavloEditorApplicationTest, AUserGuideThatCannotBeOpenedIsReported)
{
    start();
    // The full path follows the sentence directly, with no blank between.
    const auto expected = [] (const juce::File& guide)
    { return juce::StringArray ("Unable to find User Guide." + guide.getFullPathName()); };

    EXPECT_EQ (app->userGuide.getFullPathName(), "/Documents/Zelkor/Tavlo Editor/Tavlo Editor - User Guide - v1.0.pdf");

    // Missing.
    app->userGuide = folder().getChildFile ("missing guide.pdf");
    app->openUserGuide();
    EXPECT_EQ (dialogs->messages, expected (app->userGuide));

    // Present, but the launcher fails, later or at once.
    app->userGuide = folder().getChildFile ("User Guide.pdf");
    // The guide has to exist here, or the application would report it as missing and the launchers
    // would not be tested.
    app->userGuide.replaceWithText ("%PDF-1.4");

    struct Case
    {
        juce::StringArray launcher;
        bool fails;
    };

    // Covers a launcher that exits with an error, one that cannot be started, two that die from a
    // signal and one that succeeds. In the shell commands $$ is the shell's own process number, so
    // the launcher ends itself.
    const Case cases[] = {
        { { "false" }, true },
        { { "tavlo-no-such-launcher" }, true },
        { { "sh", "-c", "kill -TERM $$" }, true }, // killed
        { { "sh", "-c", "kill -SEGV $$" }, true }, // crashed
        { { "true" }, false },
    };

    for (auto& c : cases)
    {
        dialogs->messages.clear();
        app->documentOpener.setLauncher (c.launcher);
        app->openUserGuide();
        // A launcher's result arrives through the message loop, so the messages are final once
        // nothing is pending.
        ASSERT_TRUE (pumpUntil ([&]
                                { return app->documentOpener.getNumPending() == 0; }))
            << c.launcher.joinIntoString (" ");
        EXPECT_EQ (dialogs->messages, c.fails ? expected (app->userGuide) : juce::StringArray()) << c.launcher.joinIntoString (" ");
    }
}

TEST_F (TavloEditorApplicationTest, TheUserGuideReachesTheLauncherAsOneArgumentAndIsNotRun)
{
    start();
    const auto record = folder().getChildFile ("arguments");
    // The blank and the semicolon would split the name into two commands if a shell ever read it.
    app->userGuide = folder().getChildFile ("guide; touch hacked.pdf");
    // If the guide were run as a program, it would create a file with its own name plus .ran
    // beside it. It is made executable so that this could really happen.
    app->userGuide.replaceWithText ("#!/bin/sh\ntouch \"$0.ran\"\n");
    app->userGuide.setExecutePermission (true);

    // A launcher that writes down the arguments it got, one per line.
    app->documentOpener.setLauncher ({ "sh", "-c", "printf '%s\\n' \"$@\" > \"" + record.getFullPathName() + "\"", "launcher" });
    // With sh -c the word after the script becomes $0, so "$@" holds just what the application
    // adds after it.
    app->openUserGuide();
    ASSERT_TRUE (pumpUntil ([&]
                            { return app->documentOpener.getNumPending() == 0; }));

    // One line with the whole path means one argument; a name split at its blanks would fill
    // several lines.
    EXPECT_EQ (record.loadFileAsString(), app->userGuide.getFullPathName() + "\n");
    EXPECT_FALSE (folder().getChildFile ("hacked.pdf").exists());
    EXPECT_FALSE (app->userGuide.getSiblingFile (app->userGuide.getFileName() + ".ran").exists());
    EXPECT_TRUE (dialogs->messages.isEmpty());
}

#pragma once

#include "app/TavloEditorApplication.h"
#include "app/files/Dialogs.h"
#include "app/midi/SimulatedMidiService.h"
#include "app/windows/MainWindow.h"
#include "model/ProgramData.h"
#include "model/SysExFormat.h"
#include "views/EditorComponent.h"

#include "TestSupport.h"
#include "midi/MidiTestSupport.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <vector>

namespace tavlo::test
{
// Runs the message loop until the condition holds; false when it did not within the time.
inline bool pumpUntil (const std::function<bool()>& condition, int timeoutMs = 5000)
{
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;

    while (! condition())
    {
        if (juce::Time::getMillisecondCounter() > end)
            return false;

        pump (10);
    }

    return true;
}

// Brings a window to the front until the window manager has given it the focus:
// a window that is still being mapped may miss the first request.
inline bool activate (juce::TopLevelWindow& window)
{
    for (int attempt = 0; attempt < 10; ++attempt)
    {
        window.toFront (true);

        if (pumpUntil ([&]
                       { return window.isActiveWindow(); },
                       500))
            return true;
    }

    return false;
}

// A window's client area on the screen once the window manager has framed it and
// it has stayed in one place for a while; a window without a title bar has an empty
// frame at once.
inline juce::Rectangle<int> placedScreenBounds (juce::Component& window)
{
    const auto framed = pumpUntil ([&]
                                   {
                                       auto* peer = window.getPeer();
                                       return peer != nullptr && peer->getFrameSizeIfPresent() && window.isShowing(); });
    EXPECT_TRUE (framed) << "the window manager framed no window";

    auto bounds = window.getScreenBounds();
    auto since = juce::Time::getMillisecondCounter();

    pumpUntil ([&]
               {
                   if (window.getScreenBounds() != bounds)
                   {
                       bounds = window.getScreenBounds();
                       since = juce::Time::getMillisecondCounter();
                   }

                   return juce::Time::getMillisecondCounter() - since > 300; });

    return bounds;
}

// Answers the application's dialogs as a test scripted them, and records every call.
class ScriptedDialogs : public Dialogs
{
public:
    struct Chooser
    {
        juce::String title;
        juce::File startingPoint;
        juce::String pattern;
    };

    void showMessage (const juce::String& title, const juce::String& text) override
    {
        EXPECT_EQ (title, "Tavlo Editor");
        messages.add (text);
    }

    juce::File chooseFileToOpen (const juce::String& title, const juce::File& start, const juce::String& pattern) override
    {
        return choose (openAnswers, { title, start, pattern });
    }

    juce::File chooseFileToSave (const juce::String& title, const juce::File& start, const juce::String& pattern) override
    {
        return choose (saveAnswers, { title, start, pattern });
    }

    bool confirmOverwrite (const juce::String& title, const juce::File& file) override
    {
        EXPECT_EQ (title, "Tavlo Editor");
        overwriteQuestions.push_back (file);

        if (overwriteAnswers.empty())
            return false;

        const bool answer = overwriteAnswers.front();
        overwriteAnswers.pop_front();
        return answer;
    }

    juce::StringArray messages;
    std::vector<Chooser> choosers;
    std::vector<juce::File> overwriteQuestions;
    std::deque<juce::File> openAnswers, saveAnswers; // an empty File cancels
    std::deque<bool> overwriteAnswers;
    std::function<void()> whileChooserOpen; // runs inside the next file dialog

private:
    juce::File choose (std::deque<juce::File>& answers, Chooser chooser)
    {
        choosers.push_back (chooser);

        if (auto action = std::exchange (whileChooserOpen, nullptr))
            action();

        if (answers.empty())
            return {};

        auto answer = answers.front();
        answers.pop_front();
        return answer;
    }
};

// An output that keeps what is sent through it.
class RecordingOutput : public MidiOutputPort
{
public:
    juce::String getName() const override { return "Recorder"; }
    void sendMessageNow (const juce::MidiMessage& message) override { sent.push_back (message); }

    std::vector<juce::MidiMessage> sent;
};

// The application as the framework would run it, except that a quit request is only
// counted: the tests keep the message loop.
class TestApplication : public TavloEditorApplication
{
public:
    using TavloEditorApplication::TavloEditorApplication;

    void systemRequestedQuit() override { ++quitRequests; }

    int quitRequests = 0;
};

// One running application per test, on the simulated controller, with scripted dialogs.
class AppTest : public ::testing::Test
{
protected:
    using Device = SimulatedMidiService::Device;

    void start (const juce::String& commandLine = {},
                std::vector<Device> inputs = { { SimulatedMidiService::deviceName } },
                std::vector<Device> outputs = { { SimulatedMidiService::deviceName } })
    {
        create (commandLine, std::move (inputs), std::move (outputs));
        pump();
    }

    // As start, but returns before the message loop has run.
    void create (const juce::String& commandLine = {},
                 std::vector<Device> inputs = { { SimulatedMidiService::deviceName } },
                 std::vector<Device> outputs = { { SimulatedMidiService::deviceName } })
    {
        // The framework only lets a standalone application construct its object.
        if (juce::JUCEApplicationBase::createInstance == nullptr)
            juce::JUCEApplicationBase::createInstance = []() -> juce::JUCEApplicationBase*
            { return nullptr; };

        controller = std::make_shared<SimulatedController>();
        auto serviceToUse = std::make_unique<SimulatedMidiService> (controller, std::move (inputs), std::move (outputs));
        auto dialogsToUse = std::make_unique<ScriptedDialogs>();
        service = serviceToUse.get();
        dialogs = dialogsToUse.get();

        app = std::make_unique<TestApplication> (std::move (serviceToUse), std::move (dialogsToUse));
        app->initialise (commandLine);
    }

    void TearDown() override
    {
        if (app != nullptr)
        {
            app->shutdown();
            app.reset();
        }

        // Deliver what is still posted, now that no application is there to take it.
        pump();
    }

    MainWindowManager& manager() { return app->windowManager; }
    MainWindow& window (int index) { return *manager().getWindow (index); }

    juce::StringArray windowNames()
    {
        juce::StringArray names;

        for (int i = 0; i < manager().getNumWindows(); ++i)
            names.add (window (i).getName());

        return names;
    }

    // Opens the simulator's input and output, as Device Setup would.
    void connect()
    {
        manager().openMidiInput (SimulatedMidiService::deviceName);
        manager().openMidiOutput (SimulatedMidiService::deviceName);
        ASSERT_NE (manager().getMidiInput(), nullptr);
        ASSERT_NE (app->midiOutput, nullptr);
    }

    // Waits for the simulator to deliver, then for the message loop to hand it on.
    void settle()
    {
        ASSERT_TRUE (controller->waitUntilIdle (10000));
        pump (50);
    }

    juce::TemporaryFile scratch; // a folder for the test's files
    juce::File folder()
    {
        auto dir = scratch.getFile();
        dir.createDirectory();
        return dir;
    }

    std::shared_ptr<SimulatedController> controller;
    SimulatedMidiService* service = nullptr;
    ScriptedDialogs* dialogs = nullptr;
    std::unique_ptr<TestApplication> app;
};

// A program file as the editor writes it: F0, the send-program data bytes for RAM, F7.
inline juce::MemoryBlock programFileBytes (const ProgramData& program)
{
    auto bytes = program.createSysExData();
    bytes.insert (0, 0xf0);
    bytes.add (0xf7);
    return { bytes.getRawDataPointer(), (size_t) bytes.size() };
}

inline juce::File writeProgramFile (const juce::File& file, const ProgramData& program)
{
    // Written in place: a replacement's temporary name would not fit beside the
    // longest names.
    const auto bytes = programFileBytes (program);
    juce::FileOutputStream out (file);
    out.setPosition (0);
    out.truncate();
    out.write (bytes.getData(), bytes.getSize());
    return file;
}

// The controller's answer to a request: the program as a dump, slot byte as given.
inline juce::MidiMessage dumpOf (const ProgramData& program, int slot = 0)
{
    auto bytes = program.createSysExData();
    bytes.set (3, SysExCommand::programDump);
    bytes.set (6, (unsigned char) slot);
    return juce::MidiMessage::createSysExMessage (bytes.getRawDataPointer(), bytes.size());
}

// The program values array of a program, as the decoders give it.
inline juce::Array<int> valuesOf (const ProgramData& program)
{
    return parseProgramDump (dumpOf (program));
}

inline std::vector<int> toInts (const juce::Array<unsigned char>& data)
{
    return { data.begin(), data.end() };
}

inline std::vector<int> toInts (const juce::MemoryBlock& data)
{
    auto* p = static_cast<const juce::uint8*> (data.getData());
    return { p, p + data.getSize() };
}

inline std::vector<int> fileBytes (const juce::File& file)
{
    juce::MemoryBlock block;
    file.loadFileAsData (block);
    return toInts (block);
}
} // namespace tavlo::test

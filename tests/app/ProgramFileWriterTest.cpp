#include "app/ProgramFileWriter.h"

#include "../model/ProgramFixtures.h"
#include "AppTestSupport.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <optional>

using namespace tavlo::test;

namespace
{
int modeOf (const juce::File& file)
{
    struct stat info = {};
    return ::lstat (file.getFullPathName().toRawUTF8(), &info) == 0 ? (int) (info.st_mode & 07777) : -1;
}

void setMode (const juce::File& file, int mode)
{
    ASSERT_EQ (::chmod (file.getFullPathName().toRawUTF8(), (mode_t) mode), 0) << file.getFullPathName();
}

// Every name in the folder, hidden ones too: a temporary file left behind shows here.
juce::StringArray namesIn (const juce::File& folder)
{
    juce::StringArray names;

    for (const auto& entry : juce::RangedDirectoryIterator (folder, false, "*", juce::File::findFilesAndDirectories))
        names.add (entry.getFile().getFileName());

    names.sort (false);
    return names;
}

// A tmpfs on a folder for one test, unmounted however the test ends.
struct ScratchMount
{
    ScratchMount (const juce::File& folder, const char* options)
        : path (folder.getFullPathName())
    {
        mounted = ::mount ("tmpfs", path.toRawUTF8(), "tmpfs", 0, options) == 0;

        if (! mounted)
            error = std::strerror (errno);
    }

    ~ScratchMount()
    {
        if (mounted)
            ::umount2 (path.toRawUTF8(), MNT_DETACH);
    }

    bool remountReadOnly() const
    {
        return ::mount ("tmpfs", path.toRawUTF8(), "tmpfs", MS_REMOUNT | MS_RDONLY, nullptr) == 0;
    }

    juce::String path, error;
    bool mounted = false;
};

// Writes until the file system holds no byte more.
void fillUp (const juce::File& file)
{
    const int fd = ::open (file.getFullPathName().toRawUTF8(), O_WRONLY | O_CREAT, 0644);
    ASSERT_GE (fd, 0);
    const char block[4096] = {};

    while (::write (fd, block, sizeof (block)) > 0)
    {
    }

    ::close (fd);
}

// A writer whose stream fails at one step, as a failing disk would: halfway through
// the write, or at the flush once every byte went out.
class FailingWriter : public ProgramFileWriter
{
public:
    enum Step
    {
        atWrite,
        atFlush
    };

    explicit FailingWriter (Step stepToFail) : step (stepToFail) {}

protected:
    bool writeBytes (juce::FileOutputStream& stream, const void* data, size_t size) const override
    {
        if (step != atWrite)
            return ProgramFileWriter::writeBytes (stream, data, size);

        ProgramFileWriter::writeBytes (stream, data, size / 2);
        return false;
    }

    bool flushToDisk (juce::FileOutputStream& stream) const override
    {
        return ProgramFileWriter::flushToDisk (stream) && step != atFlush;
    }

private:
    Step step;
};

class ProgramFileWriterTest : public AppTest
{
protected:
    const std::vector<int> defaults = toInts (programFileBytes (makeDefaultProgram()));
    const std::vector<int> distinct = toInts (programFileBytes (makeDistinctProgram()));

    // A window's program made different from the default one that its file holds.
    void edit (MainWindow& w)
    {
        w.applyProgramValues (valuesOf (makeDistinctProgram()), false);
        pump();
    }
};

//==============================================================================
class SaveFailureTest;

struct SaveFailure
{
    const char* name;
    const char* tmpfsOptions = nullptr; // the file lies on a tmpfs of its own
    std::function<void (SaveFailureTest&)> prepare = nullptr;
    rlim_t sizeLimit = RLIM_INFINITY; // any other: Save runs in a child process under this file-size limit
};

void PrintTo (const SaveFailure& failure, std::ostream* os)
{
    *os << failure.name;
}

class SaveFailureTest : public ProgramFileWriterTest,
                        public ::testing::WithParamInterface<SaveFailure>
{
public:
    using AppTest::app;
    juce::File disk, target;
    std::optional<ScratchMount> mount; // goes before the scratch folder does
};
} // namespace

TEST_P (SaveFailureTest, SaveAndSaveAsLeaveTheFileAsItWasAndSaySo)
{
    const auto& failure = GetParam();
    disk = folder().getChildFile ("disk");
    disk.createDirectory();

    if (failure.tmpfsOptions != nullptr)
    {
        if (::geteuid() != 0)
            GTEST_SKIP() << "mounting a tmpfs needs root";

        mount.emplace (disk, failure.tmpfsOptions);

        if (! mount->mounted)
            GTEST_SKIP() << "cannot mount a tmpfs here: " << mount->error;
    }

    target = writeProgramFile (disk.getChildFile ("a.tvl"), makeDefaultProgram());
    setMode (target, 0640);
    start (target.getFullPathName());
    edit (window (0));

    if (failure.prepare != nullptr)
        failure.prepare (*this);

    const auto mode = modeOf (target);
    const auto names = namesIn (disk);

    if (failure.sizeLimit == RLIM_INFINITY)
    {
        app->saveFile();

        manager().newWindow();
        ASSERT_TRUE (activate (window (1)));
        edit (window (1));
        dialogs->saveAnswers.push_back (target);
        dialogs->overwriteAnswers.push_back (true);
        app->saveFileAs();

        EXPECT_EQ (dialogs->messages, juce::StringArray ({ "Error Saving file", "Error Saving file" }));
        EXPECT_EQ (window (1).getName(), "Tavlo Editor - Untitled2");
        EXPECT_EQ (window (1).getFile(), juce::File());
        EXPECT_EQ (app->lastPath, "~");
    }
    else
    {
        // Active already, so that the child never needs the display.
        ASSERT_TRUE (activate (window (0)));
        const auto child = ::fork();
        ASSERT_GE (child, 0);

        if (child == 0)
        {
            rlimit limit {};
            ::getrlimit (RLIMIT_FSIZE, &limit);
            limit.rlim_cur = failure.sizeLimit;
            ::setrlimit (RLIMIT_FSIZE, &limit);
            app->saveFile();
            ::_exit (dialogs->messages == juce::StringArray ("Error Saving file") ? 0 : 1);
        }

        int status = 0;
        ASSERT_EQ (::waitpid (child, &status, 0), child);
        ASSERT_TRUE (WIFEXITED (status)) << "the save ended the program with signal " << WTERMSIG (status);
        EXPECT_EQ (WEXITSTATUS (status), 0) << "no \"Error Saving file\"";
    }

    EXPECT_EQ (fileBytes (target), defaults);
    EXPECT_EQ (modeOf (target), mode);
    EXPECT_EQ (namesIn (disk), names);
}

namespace
{
const SaveFailure saveFailures[] = {
    { "TheStreamFailsOnWrite", nullptr, [] (SaveFailureTest& t)
      { t.app->programFileWriter = std::make_unique<FailingWriter> (FailingWriter::atWrite); } },
    { "TheStreamFailsOnFlush", nullptr, [] (SaveFailureTest& t)
      { t.app->programFileWriter = std::make_unique<FailingWriter> (FailingWriter::atFlush); } },
    { "TheFileIsReadOnly", nullptr, [] (SaveFailureTest& t)
      { setMode (t.target, 0444); } },
    { "TheFolderIsOnAReadOnlyMount", "size=1m", [] (SaveFailureTest& t)
      { ASSERT_TRUE (t.mount->remountReadOnly()) << std::strerror (errno); } },
    { "TheDiskIsFull", "size=16k", [] (SaveFailureTest& t)
      { fillUp (t.disk.getChildFile ("filler")); } },
    { "TheSizeLimitIsZero", nullptr, nullptr, 0 },
    { "TheSizeLimitEndsMidFile", nullptr, nullptr, 64 },
};
} // namespace

INSTANTIATE_TEST_SUITE_P (Failures,
                          SaveFailureTest,
                          ::testing::ValuesIn (saveFailures),
                          [] (const ::testing::TestParamInfo<SaveFailure>& param)
                          { return std::string (param.param.name); });

//==============================================================================
TEST_F (ProgramFileWriterTest, SaveWritesThroughLinksToTheFileTheyName)
{
    // links/b.tvl -> a.tvl -> ../real/program.tvl
    const auto real = folder().getChildFile ("real/program.tvl");
    real.getParentDirectory().createDirectory();
    writeProgramFile (real, makeDefaultProgram());
    setMode (real, 0640);

    const auto links = folder().getChildFile ("links");
    links.createDirectory();
    ASSERT_TRUE (juce::File::createSymbolicLink (links.getChildFile ("a.tvl"), "../real/program.tvl", false));
    ASSERT_TRUE (juce::File::createSymbolicLink (links.getChildFile ("b.tvl"), "a.tvl", false));

    start (links.getChildFile ("b.tvl").getFullPathName());
    edit (window (0));
    app->saveFile();

    EXPECT_TRUE (dialogs->messages.isEmpty());
    EXPECT_EQ (fileBytes (real), distinct);
    EXPECT_EQ (modeOf (real), 0640);
    EXPECT_EQ (links.getChildFile ("a.tvl").getNativeLinkedTarget(), "../real/program.tvl");
    EXPECT_EQ (links.getChildFile ("b.tvl").getNativeLinkedTarget(), "a.tvl");
    EXPECT_EQ (namesIn (links), juce::StringArray ({ "a.tvl", "b.tvl" }));
    EXPECT_EQ (namesIn (real.getParentDirectory()), juce::StringArray ("program.tvl"));
}

TEST_F (ProgramFileWriterTest, ASavedFileKeepsItsPermissionBits)
{
    start();

    for (int mode : { 0600, 0640, 0664, 0604, 0755 })
    {
        const auto file = writeProgramFile (folder().getChildFile ("m" + juce::String (mode) + ".tvl"), makeDefaultProgram());
        setMode (file, mode);
        app->anotherInstanceStarted (file.getFullPathName());
        edit (window (0));
        app->saveFile();

        EXPECT_EQ (fileBytes (file), distinct) << file.getFileName();
        EXPECT_EQ (modeOf (file), mode) << file.getFileName();
    }

    EXPECT_TRUE (dialogs->messages.isEmpty());
}

TEST (ProgramFileWriter, ALinkThatLeadsBackToItselfIsAnErrorNotAHang)
{
    juce::TemporaryFile scratch;
    const auto dir = scratch.getFile();
    dir.createDirectory();
    ASSERT_TRUE (juce::File::createSymbolicLink (dir.getChildFile ("a.tvl"), "b.tvl", false));
    ASSERT_TRUE (juce::File::createSymbolicLink (dir.getChildFile ("b.tvl"), "a.tvl", false));

    EXPECT_FALSE (ProgramFileWriter().write (dir.getChildFile ("a.tvl"), "x", 1));
    EXPECT_EQ (namesIn (dir), juce::StringArray ({ "a.tvl", "b.tvl" }));
    EXPECT_TRUE (dir.getChildFile ("a.tvl").isSymbolicLink());
}

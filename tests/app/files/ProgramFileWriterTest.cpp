/*
 * Saves program files through the application, and in a few tests through the writer directly,
 * then reads the disk back to see what the save did. The usual test opens a file that holds the
 * default program, edits the window to the distinct one and saves, so the file's bytes tell
 * whether the save took place. Failures come from a TestWriter put in as the application's
 * programFileWriter, or from the system: modes, mounts, limits and links. Saves that need another
 * user, a size limit or a time-out run in a forked child, which reports by its exit status.
 */
#include "app/files/ProgramFileWriter.h"

#include "app/files/LinkProtection.h"

#include "../../model/ProgramFixtures.h"
#include "../AppTestSupport.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <fcntl.h>
#include <grp.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <functional>
#include <map>
#include <optional>

using namespace tavlo::test;

namespace
{
// Looks at the name itself, so a symbolic link gives its own mode. The mask keeps the set-id and
// sticky bits along with the permissions and drops the file type; -1, which no mode equals, stands
// for a failed lstat.
int modeOf (const juce::File& file)
{
    struct stat info = {};
    return ::lstat (file.getFullPathName().toRawUTF8(), &info) == 0 ? (int) (info.st_mode & 07777) : -1;
}

// Follows links, unlike modeOf. A failed assertion ends just this helper: the caller goes on, with
// the failure recorded.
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

    // A directory lists its entries in no fixed order, and the tests compare whole lists.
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

        // Read at once, before another call can change errno, so that the test can skip with the
        // reason.
        if (! mounted)
            error = std::strerror (errno);
    }

    ~ScratchMount()
    {
        // A detached mount leaves the tree at once, even while a file on it is still open; a plain
        // unmount would be refused as busy.
        if (mounted)
            ::umount2 (path.toRawUTF8(), MNT_DETACH);
    }

    bool remountReadOnly() const
    {
        // A remount changes the mount that is there and keeps its files. A second mount would
        // cover them with an empty file system.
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

    // A short write still counts as progress, so the last partial block is used up too; the loop
    // ends when write gives 0 or an error. It needs a small file system below it, such as the 16k
    // tmpfs of its case.
    while (::write (fd, block, sizeof (block)) > 0)
    {
    }

    ::close (fd);
}

// Afterwards both names stand for one inode. A save that put a new file under one of them would
// leave the other name with the old bytes.
void addHardLink (const juce::File& file, const juce::File& second)
{
    ASSERT_EQ (::link (file.getFullPathName().toRawUTF8(), second.getFullPathName().toRawUTF8()), 0) << std::strerror (errno);
}

// A writer whose disk fails once a save at one step: halfway through the write, or at
// the sync once every byte went out; or every time from then on, so that the old
// bytes cannot be put back either. Its filesystem may make no unnamed files, and it
// lets a test look around just before each sync.
class TestWriter : public ProgramFileWriter
{
public:
    // With nowhere both steps behave as in the base class, which suits a test that just wants a
    // filesystem without unnamed files.
    enum Step
    {
        nowhere,
        atWrite,
        atSync
    };

    explicit TestWriter (Step stepToFail, bool canMakeUnnamedFiles = true, bool staysBroken = false)
        : step (stepToFail), unnamedFiles (canMakeUnnamedFiles), broken (staysBroken)
    {
    }

    Result write (const juce::File& file, const void* data, size_t size) const override
    {
        // Each save starts with its failure unused, so one writer can fail a Save and then a Save
        // As. The flag is mutable because the overridden methods are const.
        failed = false;
        return ProgramFileWriter::write (file, data, size);
    }

    // Runs at each sync, ahead of the real one and before a failure at that step is decided. Left
    // empty, it is skipped.
    std::function<void()> beforeSync;

protected:
    bool writeBytes (int fd, const void* data, size_t size) const override
    {
        // The step is asked first because failsNow uses up the save's one failure: a writer that
        // is to fail at the sync must not spend it on a write.
        if (step != atWrite || ! failsNow())
            return ProgramFileWriter::writeBytes (fd, data, size);

        // Half of the bytes really reach the descriptor before the failure is reported, so
        // whatever file is being written is left cut short, and the save has to deal with that.
        ProgramFileWriter::writeBytes (fd, data, size / 2);
        return false;
    }

    bool syncToDisk (int fd) const override
    {
        if (beforeSync != nullptr)
            beforeSync();

        // The real sync comes first, so the bytes are out when the failure is reported. failsNow
        // is reached just for a writer that fails at this step, and after a sync that worked.
        return ProgramFileWriter::syncToDisk (fd) && ! (step == atSync && failsNow());
    }

    int openUnnamed (int folderFd, mode_t mode) const override
    {
        if (unnamedFiles)
            return ProgramFileWriter::openUnnamed (folderFd, mode);

        // The error that open gives for O_TMPFILE on a filesystem without support for it, so the
        // caller sees what it would see there.
        errno = EOPNOTSUPP;
        return -1;
    }

private:
    bool failsNow() const
    {
        // exchange returns the old value and leaves true behind, so the first call of a save
        // fails. Later calls in the same save succeed, or fail too if the disk stays broken, and
        // that is what stops the old bytes from being put back.
        return ! std::exchange (failed, true) || broken;
    }

    Step step;
    bool unnamedFiles, broken;
    mutable bool failed = false;
};

// Gives a child process another user's ids; it ends at once where it cannot.
void becomeUser (uid_t user, gid_t group)
{
    // The groups go first, since after setuid the process has no right to change them. Emptying
    // the supplementary groups keeps root's groups from granting the child access. _exit ends the
    // child without the parent's exit handlers, and status 2 lets saveInChild tell this failure
    // from a wrong message.
    if (::setgroups (0, nullptr) != 0 || ::setgid (group) != 0 || ::setuid (user) != 0)
        ::_exit (2);
}

// Whether the check holds for this user (root: in a child dropped to the user), so
// that the test's own process stays as it was.
bool holdsFor (uid_t user, gid_t group, const std::function<bool()>& check)
{
    // No child is needed when the process already runs as that user; the group is not looked at
    // then.
    if (user == ::geteuid())
        return check();

    const auto child = ::fork();

    if (child == 0)
    {
        becomeUser (user, group);
        ::_exit (check() ? 0 : 1);
    }

    int status = 0;
    // A failed fork is ruled out before waitpid, where -1 would mean any child. A child that was
    // killed, or that could not change its user, counts as the check not holding.
    return child > 0 && ::waitpid (child, &status, 0) == child && WIFEXITED (status) && WEXITSTATUS (status) == 0;
}

// Save (or Save As, as the dialogs answer), in a child process that setUp has changed
// (its user, its limits), so that the test's own process stays as it was. The window
// must be active already, so that the child never needs the display.
::testing::AssertionResult saveInChild (TavloEditorApplication& app,
                                        const ScriptedDialogs& dialogs,
                                        const juce::StringArray& expectedMessages,
                                        const std::function<void()>& setUp,
                                        bool saveAs = false)
{
    // The child gets a copy of the whole application: the edited window, the scripted answers and
    // the messages so far. What the save adds to the messages stays in that copy, so the child
    // compares them itself and hands back a status, and the parent's dialogs are unchanged.
    const auto child = ::fork();

    if (child < 0)
        return ::testing::AssertionFailure() << "fork: " << std::strerror (errno);

    if (child == 0)
    {
        // Runs in the child and before the save, so a dropped user, a limit or an alarm applies to
        // this one save and never to the tests that follow.
        setUp();

        if (saveAs)
            app.saveFileAs();
        else
            app.saveFile();

        ::_exit (dialogs.messages == expectedMessages ? 0 : 1);
    }

    int status = 0;

    if (::waitpid (child, &status, 0) != child)
        return ::testing::AssertionFailure() << "waitpid: " << std::strerror (errno);

    // Ends here, for example, if the save lets SIGXFSZ through when it passes the file-size limit,
    // or if it hangs until an alarm set in setUp goes off.
    if (! WIFEXITED (status))
        return ::testing::AssertionFailure() << "the save ended the program with signal " << WTERMSIG (status);

    // Status 1 means that the messages were not exactly the expected ones, in number or in text; 2
    // comes from becomeUser.
    if (WEXITSTATUS (status) != 0)
        return ::testing::AssertionFailure() << "the save did not show just \"" << expectedMessages.joinIntoString ("\", \"") << "\"" << (WEXITSTATUS (status) == 2 ? " (it could not change its user)" : "");

    return ::testing::AssertionSuccess();
}

class ProgramFileWriterTest : public AppTest
{
protected:
    // The two states a file can be found in: defaults where a save left it alone, distinct where
    // the save took effect.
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

// One way to make a save fail. With no options and no limit the file lies in the scratch folder
// and the save runs in the test's own process. A prepare function gets the fixture, so it can
// reach the file, the mount and the application.
struct SaveFailure
{
    const char* name;
    const char* tmpfsOptions = nullptr; // the file lies on a tmpfs of its own
    std::function<void (SaveFailureTest&)> prepare = nullptr;
    rlim_t sizeLimit = RLIM_INFINITY; // any other: Save runs in a child process under this file-size limit
};

// GoogleTest finds this by the argument's type and uses it in its messages; without it, it would
// print the struct's raw bytes.
void PrintTo (const SaveFailure& failure, std::ostream* os)
{
    *os << failure.name;
}

class SaveFailureTest : public ProgramFileWriterTest,
                        public ::testing::WithParamInterface<SaveFailure>
{
public:
    using AppTest::app;
    // Public, like app above, because the prepare functions in the table are not members of the
    // fixture.
    juce::File disk, target;
    std::optional<ScratchMount> mount; // goes before the scratch folder does
};
} // namespace

// Each case must give an error message for Save, and for Save As too where the save runs in this
// process, and leave the folder as it was just before. Save As goes out from a second, untitled
// window onto the same file, so the test also sees that a failed save does not give the window a
// name.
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

    // Written after the mount, which would otherwise hide it.
    target = writeProgramFile (disk.getChildFile ("a.tvl"), makeDefaultProgram());
    // Unlike the 0644 that a new file gets under the common umask 022, so a file that was replaced
    // and not given its mode back shows.
    setMode (target, 0640);
    start (target.getFullPathName());
    edit (window (0));

    // The window has opened the file and been edited by now, so what prepare breaks is the save
    // and not the opening.
    if (failure.prepare != nullptr)
        failure.prepare (*this);

    // Taken after prepare, so its own changes, such as mode 0444, the filler or a second name,
    // belong to the state that has to survive.
    const auto mode = modeOf (target);
    const auto names = namesIn (disk);

    if (failure.sizeLimit == RLIM_INFINITY)
    {
        app->saveFile();

        manager().newWindow();
        ASSERT_TRUE (activate (window (1)));
        edit (window (1));
        // The dialogs' answers are queued ahead: Save As is given the first window's file, and the
        // question about overwriting it is answered with yes.
        dialogs->saveAnswers.push_back (target);
        dialogs->overwriteAnswers.push_back (true);
        app->saveFileAs();

        EXPECT_EQ (dialogs->messages, juce::StringArray ({ "Error Saving file", "Error Saving file" }));
        // The failed Save As must not adopt the chosen file: the window stays untitled and the
        // last path stays at its starting value.
        EXPECT_EQ (window (1).getName(), "Tavlo Editor - Untitled2");
        EXPECT_EQ (window (1).getFile(), juce::File());
        EXPECT_EQ (app->lastPath, "~");
    }
    else
    {
        ASSERT_TRUE (activate (window (0)));
        EXPECT_TRUE (saveInChild (*app, *dialogs, juce::StringArray ("Error Saving file"), [&]
                                  {
                                      rlimit limit {};
                                      ::getrlimit (RLIMIT_FSIZE, &limit);
                                      // Lowers just the soft limit, in the child. At 0 no byte
                                      // gets through; at 64 a write is cut short after 64 bytes
                                      // and the next one fails with EFBIG and the signal SIGXFSZ,
                                      // which ends a process that does not deal with it.
                                      limit.rlim_cur = failure.sizeLimit;
                                      ::setrlimit (RLIMIT_FSIZE, &limit);
                                  }));
    }

    EXPECT_EQ (fileBytes (target), defaults);
    EXPECT_EQ (modeOf (target), mode);
    EXPECT_EQ (namesIn (disk), names);
}

namespace
{
// Each row gives a name, the tmpfs options, the prepare function and the size limit; what a row
// leaves out takes its default. The read-only row sets no condition on the user, so it expects an
// error for root too, whom mode 0444 alone would not stop from writing.
const SaveFailure saveFailures[] = {
    { "TheWriteFails", nullptr, [] (SaveFailureTest& t)
      { t.app->programFileWriter = std::make_unique<TestWriter> (TestWriter::atWrite); } },
    { "TheSyncFails", nullptr, [] (SaveFailureTest& t)
      { t.app->programFileWriter = std::make_unique<TestWriter> (TestWriter::atSync); } },
    { "TheSyncFailsWithoutUnnamedFiles", nullptr, [] (SaveFailureTest& t)
      { t.app->programFileWriter = std::make_unique<TestWriter> (TestWriter::atSync, false); } },
    { "TheFileIsReadOnly", nullptr, [] (SaveFailureTest& t)
      { setMode (t.target, 0444); } },
    { "TheFolderIsOnAReadOnlyMount", "size=1m", [] (SaveFailureTest& t)
      { ASSERT_TRUE (t.mount->remountReadOnly()) << std::strerror (errno); } },
    { "TheDiskIsFull", "size=16k", [] (SaveFailureTest& t)
      { fillUp (t.disk.getChildFile ("filler")); } },
    { "TheSizeLimitIsZero", nullptr, nullptr, 0 },
    { "TheSizeLimitEndsMidFile", nullptr, nullptr, 64 },

    // A second hard link makes the save rewrite the file in place.
    { "TheWriteFailsOnAFileWithASecondHardLink", nullptr, [] (SaveFailureTest& t)
      {
          // The link is made before the save and so is in the list of names taken before it; the
          // test then finds both names again.
          addHardLink (t.target, t.disk.getChildFile ("b.tvl"));
          t.app->programFileWriter = std::make_unique<TestWriter> (TestWriter::atWrite);
      } },
    { "TheSyncFailsOnAFileWithASecondHardLink", nullptr, [] (SaveFailureTest& t)
      {
          addHardLink (t.target, t.disk.getChildFile ("b.tvl"));
          t.app->programFileWriter = std::make_unique<TestWriter> (TestWriter::atSync);
      } },
    { "TheSizeLimitEndsMidFileOfAFileWithASecondHardLink", nullptr, [] (SaveFailureTest& t)
      { addHardLink (t.target, t.disk.getChildFile ("b.tvl")); },
      64 },
};
} // namespace

// The case names become part of the test names, so they must be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P (Failures,
                          SaveFailureTest,
                          ::testing::ValuesIn (saveFailures),
                          [] (const ::testing::TestParamInfo<SaveFailure>& param)
                          { return std::string (param.param.name); });

//==============================================================================
namespace
{
class SaveTest;

// One arrangement of files that a save must cope with. prepare has to set path and real, plus
// saveAs where real does not exist yet; the fixture's other fields may stay as they are.
struct SaveCase
{
    const char* name;
    std::function<void (SaveTest&)> prepare; // makes the case's files in its empty folder
    bool byOrdinaryUser = false; // as root, the save runs in a child dropped to Debian's nobody
    bool needsRoot = false; // to make another user's file
    bool unnamedFiles = true; // false: as on a filesystem that cannot make unnamed files
};

void PrintTo (const SaveCase& save, std::ostream* os)
{
    *os << save.name;
}

// Every name below a folder, hidden ones too, each link with its text; links are not
// followed.
juce::StringArray treeOf (const juce::File& folder, const juce::String& prefix = {})
{
    // A folder comes before what it holds. The first case below gives: store, store/inner,
    // store/inner/l.tvl -> ../t.tvl, store/t.tvl, view -> store/inner.
    juce::StringArray tree;

    for (const auto& name : namesIn (folder))
    {
        const auto entry = folder.getChildFile (name);

        // Asked before isDirectory, which follows links: a linked folder would be walked a second
        // time, and a link to a folder above it would never end.
        if (entry.isSymbolicLink())
        {
            tree.add (prefix + name + " -> " + entry.getNativeLinkedTarget());
            continue;
        }

        tree.add (prefix + name);

        if (entry.isDirectory())
            tree.addArray (treeOf (entry, prefix + name + "/"));
    }

    return tree;
}

struct stat statOf (const juce::File& file)
{
    // Stays all zeros if lstat fails, as it does for a file that the save has yet to make.
    struct stat info = {};
    ::lstat (file.getFullPathName().toRawUTF8(), &info);
    return info;
}

// Changes a link itself and not what it names, which the tests with another user's link rely on.
// An ordinary user can call it with its own ids.
void own (const juce::File& file, uid_t user, gid_t group)
{
    ASSERT_EQ (::lchown (file.getFullPathName().toRawUTF8(), user, group), 0) << file.getFullPathName();
}

// A file's extended attributes, by name.
std::map<std::string, std::string> attributesOf (const juce::File& file)
{
    const auto path = file.getFullPathName().toStdString();
    std::map<std::string, std::string> attributes;
    char names[4096], value[4096];
    // The names lie one after another, each ended by a zero byte, so the loop steps by a name's
    // length plus one. A file without attributes gives 0 and an error gives -1; either way the
    // loop does not run and the map stays empty.
    const auto length = ::llistxattr (path.c_str(), names, sizeof (names));

    for (ssize_t start = 0; start < length; start += (ssize_t) std::strlen (names + start) + 1)
    {
        // An attribute that cannot be read keeps its name in the map, so it still counts when two
        // maps are compared.
        const auto size = ::lgetxattr (path.c_str(), names + start, value, sizeof (value));
        attributes[names + start] = size < 0 ? "(unreadable)" : std::string (value, (size_t) size);
    }

    return attributes;
}

void setAttribute (const juce::File& file, const char* name, const std::string& value)
{
    // With flags 0 the attribute is made or replaced, whichever applies.
    ASSERT_EQ (::lsetxattr (file.getFullPathName().toRawUTF8(), name, value.data(), value.size(), 0), 0)
        << name << ": " << std::strerror (errno);
}

// An access control list as the kernel keeps it in system.posix_acl_access (or
// _default): version 2, then each entry's tag, permissions and user or group, little
// endian. It gives nobody what the owner has; the group and others may read.
std::string aclLettingNobodyDo (int permissions)
{
    std::string bytes;
    const auto add = [&] (uint32_t value, int size)
    {
        // The lowest byte goes first: 65534 in four bytes is fe ff 00 00.
        for (int i = 0; i < size; ++i)
            bytes += (char) ((value >> (8 * i)) & 0xff);
    };
    const auto entry = [&] (uint32_t tag, uint32_t allowed, uint32_t id)
    {
        add (tag, 2);
        add (allowed, 2);
        add (id, 4);
    };
    constexpr uint32_t noId = 0xffffffff, userObj = 0x01, user = 0x02, groupObj = 0x04, mask = 0x10, other = 0x20;
    // Drops the write bit: 06 leaves 04, and 07 leaves 05, which also lets the group and others
    // enter a folder.
    const auto readable = (uint32_t) (permissions & 05);

    // The kernel takes the entries in this order of tags and wants a mask as soon as a user is
    // named. Five entries of eight bytes after the four of the version make 44 bytes.
    add (2, 4);
    entry (userObj, (uint32_t) permissions, noId);
    entry (user, (uint32_t) permissions, 65534);
    entry (groupObj, readable, noId);
    // The mask caps what the named user and the group get. Holding the full permissions, it takes
    // nothing away from the entry for nobody.
    entry (mask, (uint32_t) permissions, noId);
    entry (other, readable, noId);
    return bytes;
}

class SaveTest : public ProgramFileWriterTest,
                 public ::testing::WithParamInterface<SaveCase>
{
public:
    void TearDown() override
    {
        // A folder its owner may not write cannot be emptied either.
        if (dir.isDirectory())
            setMode (dir, 0755);

        ProgramFileWriterTest::TearDown();
    }

    juce::File dir; // the case's own folder
    juce::File path; // where the window saves
    juce::File real; // the file the kernel opens for that path
    juce::Array<juce::File> otherNames; // hard links that must still name the real file
    bool saveAs = false; // the path names no file yet: Save As writes it
    std::function<void()> checkAfterSave; // what else the case expects of the saved file

    // The ordinary user: the test's own, or nobody where the suite runs as root.
    uid_t user = ::geteuid() == 0 ? 65534 : ::geteuid();
    gid_t group = ::geteuid() == 0 ? 65534 : ::getegid();

    juce::File program (const juce::String& relativePath)
    {
        // Folders on the way are made too, so a case can name a nested file in one call.
        auto file = dir.getChildFile (relativePath);
        file.getParentDirectory().createDirectory();
        return writeProgramFile (file, makeDefaultProgram());
    }

    void link (const juce::String& relativePath, const juce::String& text)
    {
        const auto at = dir.getChildFile (relativePath);
        at.getParentDirectory().createDirectory();
        // The text is stored as it stands and need not lead anywhere. A relative text counts from
        // the folder that the link lies in, not from the case's folder.
        ASSERT_TRUE (juce::File::createSymbolicLink (at, text, false)) << relativePath;
    }
};
} // namespace

// The case makes its files, the test records names, attributes, owner and mode, then opens, edits
// and saves. Afterwards the real file must hold the new program while the rest is as recorded,
// apart from the name of a file that did not exist before.
TEST_P (SaveTest, TheSaveReachesTheFileTheKernelOpensAndChangesNothingElse)
{
    const auto& save = GetParam();

    if (save.needsRoot && ::geteuid() != 0)
        GTEST_SKIP() << "making another user's file needs root";

    dir = folder().getChildFile ("case");
    dir.createDirectory();
    // Before prepare, so that the ordinary user may make files in the folder unless the case takes
    // that right away. Save can then pick its way of writing as it would in a user's own folder.
    own (dir, user, group);
    save.prepare (*this);

    const auto tree = treeOf (dir);
    const auto before = statOf (real);
    const auto attributes = attributesOf (real);
    // Where the file does not exist yet, before and attributes are empty and must not be compared
    // later.
    const bool realExisted = real.existsAsFile();

    if (saveAs)
    {
        start();
        // The window has no file of its own here, so Save asks for one and is given this path.
        dialogs->saveAnswers.push_back (path);
    }
    else
    {
        start (path.getFullPathName());
    }

    if (! save.unnamedFiles)
        app->programFileWriter = std::make_unique<TestWriter> (TestWriter::nowhere, false);

    edit (window (0));

    // A suite already run by an ordinary user needs no child: the save below is then that user's
    // anyway.
    if (save.byOrdinaryUser && ::geteuid() == 0)
    {
        ASSERT_FALSE (saveAs) << "Save As would need the dialog in the child";
        ASSERT_TRUE (activate (window (0)));
        // The empty list means that the child must show no message at all.
        EXPECT_TRUE (saveInChild (*app, *dialogs, {}, [this]
                                  { becomeUser (user, group); }));
    }
    else
    {
        app->saveFile();
        EXPECT_TRUE (dialogs->messages.isEmpty()) << dialogs->messages.joinIntoString ("; ");
    }

    EXPECT_EQ (fileBytes (real), distinct);

    auto expectedTree = tree;

    if (! realExisted)
    {
        // The new file is the one name the save may add. Sorting puts it where treeOf would list
        // it: store/new.tvl comes after store/inner and what that holds.
        expectedTree.add (real.getRelativePathFrom (dir));
        expectedTree.sort (false);
    }

    EXPECT_EQ (treeOf (dir), expectedTree);

    const auto after = statOf (real);

    // A save that puts a new file in the old one's place has to carry all of this over, and one
    // that cannot has to write into the old file.
    if (realExisted)
    {
        EXPECT_EQ (after.st_mode, before.st_mode);
        EXPECT_EQ (after.st_uid, before.st_uid);
        EXPECT_EQ (after.st_gid, before.st_gid);
        EXPECT_EQ (attributesOf (real), attributes);
    }

    if (checkAfterSave != nullptr)
        checkAfterSave();

    for (const auto& name : otherNames)
    {
        // The inode shows what the bytes alone would not: that the names still stand for one file
        // and not for two equal ones.
        EXPECT_EQ (statOf (name).st_ino, after.st_ino) << name.getFileName() << " no longer names the saved file";
        EXPECT_EQ (fileBytes (name), distinct) << name.getFileName();
    }

    if (saveAs)
    {
        EXPECT_EQ (window (0).getFile(), path);
    }
}

namespace
{
juce::String nameOfLength (int bytes)
{
    // The ending takes four of the bytes, so 255 gives 251 letters. As 255 bytes is the longest
    // name that common Linux filesystems take, a temporary name made by adding to such a name
    // would not fit.
    return juce::String::repeatedString ("n", bytes - 4) + ".tvl";
}

const SaveCase saves[] = {
    { "ALinkWithDotDotInAFolderReachedThroughALink", [] (SaveTest& t)
      {
          // The kernel takes ".." from the folder where the link really lies: view/l.tvl is
          // store/inner/l.tvl, so ../t.tvl is store/t.tvl. Worked out from the text of the path,
          // view/.. would be the case's folder, which holds no t.tvl.
          t.link ("view", "store/inner");
          t.real = t.program ("store/t.tvl");
          t.link ("store/inner/l.tvl", "../t.tvl");
          t.path = t.dir.getChildFile ("view/l.tvl");
      } },
    { "ADanglingLinkWithDotDotInAFolderReachedThroughALink", [] (SaveTest& t)
      {
          t.link ("view", "store/inner");
          t.dir.getChildFile ("store/inner").createDirectory();
          t.link ("store/inner/l.tvl", "../new.tvl");
          // Nothing is there to open, so the save has to find the place by following the links and
          // make the file there, leaving the dangling link a link.
          t.real = t.dir.getChildFile ("store/new.tvl");
          t.path = t.dir.getChildFile ("view/l.tvl");
          t.saveAs = true;
      } },
    { "ANameOf242Bytes", [] (SaveTest& t)
      { t.path = t.real = t.program (nameOfLength (242)); } },
    { "ANameOf255Bytes", [] (SaveTest& t)
      { t.path = t.real = t.program (nameOfLength (255)); } },
    { "ANameOf255BytesWithoutUnnamedFiles", [] (SaveTest& t)
      { t.path = t.real = t.program (nameOfLength (255)); },
      false, false, false },
    { "AFileWithASecondHardLink", [] (SaveTest& t)
      {
          t.path = t.real = t.program ("a.tvl");
          const auto second = t.dir.getChildFile ("b.tvl");
          addHardLink (t.real, second);
          t.otherNames.add (second);
      } },
    { "AWritableFileInAFolderTheUserMayNotWrite", [] (SaveTest& t)
      {
          t.path = t.real = t.program ("a.tvl");
          own (t.real, t.user, t.group);
          // Takes away the right to make or rename files in the folder but not the right to write
          // the file, so the new bytes have to go into the file itself. It comes last, after the
          // file is made, and root would not be held by it, so the save runs as the ordinary user.
          setMode (t.dir, 0555);
      },
      true },
    { "AnotherUsersFileSavedByRoot", [] (SaveTest& t)
      {
          t.path = t.real = t.program ("a.tvl");
          // A file that root makes belongs to root, so a replacement would change the owner unless
          // the save hands it back to user 65534.
          own (t.real, 65534, 65534);
      },
      false, true },
    { "AnotherUsersFileThatItsGroupMayWrite", [] (SaveTest& t)
      {
          t.path = t.real = t.program ("a.tvl");
          // The saving user may write through the group but cannot give a new file to root, so the
          // owner stays right if the old file is written into.
          own (t.real, 0, t.group);
          setMode (t.real, 0664);
      },
      true, true },
    { "AFileWithAUserAttribute", [] (SaveTest& t)
      {
          t.path = t.real = t.program ("a.tvl");
          setAttribute (t.real, "user.tavlo.note", "kept");
      } },
    { "AFileWithAnAccessControlListThatLetsNobodyWrite", [] (SaveTest& t)
      {
          t.path = t.real = t.program ("a.tvl");
          // With a list on the file, the mode's group bits show the mask, here 0664. Copying that
          // mode to a plain file would give the write permission to the group and take it from
          // nobody, so the list itself has to survive.
          setAttribute (t.real, "system.posix_acl_access", aclLettingNobodyDo (06));
          t.checkAfterSave = [&t]
          {
              if (::geteuid() == 0)
              {
                  // Asks the kernel whether the list still works, beyond its bytes being equal. It
                  // takes root to drop to another user for the question.
                  EXPECT_TRUE (holdsFor (65534, 65534, [&t]
                                         { return ::access (t.real.getFullPathName().toRawUTF8(), W_OK) == 0; }))
                      << "nobody may no longer write the file";
              }
          };
      } },
    { "AFileWithoutAnAccessControlListInAFolderWithADefaultOne", [] (SaveTest& t)
      {
          t.path = t.real = t.program ("a.tvl");
          // Set after the file is made, so the file has no list of its own. A new file made in
          // this folder would inherit one, and the comparison of attributes would then fail.
          setAttribute (t.dir, "system.posix_acl_default", aclLettingNobodyDo (07));
      } },
    { "AFileWithAnAttributeOnlyRootMaySet", [] (SaveTest& t)
      {
          t.path = t.real = t.program ("a.tvl");
          own (t.real, t.user, t.group);
          // Setting an attribute in this namespace takes a privilege that the child has given up.
          // It could write the bytes of a new file but not put the attribute on it.
          setAttribute (t.real, "security.tavlo", "kept");
      },
      true, true },
};
} // namespace

INSTANTIATE_TEST_SUITE_P (Saves,
                          SaveTest,
                          ::testing::ValuesIn (saves),
                          [] (const ::testing::TestParamInfo<SaveCase>& param)
                          { return std::string (param.param.name); });

//==============================================================================
TEST_F (ProgramFileWriterTest, SaveWritesThroughLinksToTheFileTheyName)
{
    // links/b.tvl -> a.tvl -> ../real/program.tvl
    const auto real = folder().getChildFile ("real/program.tvl");
    real.getParentDirectory().createDirectory();
    writeProgramFile (real, makeDefaultProgram());
    // A mode that differs from a new file's usual one, so the check after the save tells whether
    // it was kept.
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
    // Both links must keep their text: a save that put the new file under the name it was given
    // would turn b.tvl into a plain file and leave the real one old.
    EXPECT_EQ (links.getChildFile ("a.tvl").getNativeLinkedTarget(), "../real/program.tvl");
    EXPECT_EQ (links.getChildFile ("b.tvl").getNativeLinkedTarget(), "a.tvl");
    EXPECT_EQ (namesIn (links), juce::StringArray ({ "a.tvl", "b.tvl" }));
    EXPECT_EQ (namesIn (real.getParentDirectory()), juce::StringArray ("program.tvl"));
}

TEST_F (ProgramFileWriterTest, ASavedFileKeepsItsPermissionBits)
{
    start();

    // 0664 has a bit that the common umask 022 would strip, and 0600 lacks bits that it would
    // leave, so creating a file and trusting the umask cannot give all of these.
    for (int mode : { 0600, 0640, 0664, 0604, 0755 })
    {
        // The number in the name is decimal: mode 0600 gives m384.tvl.
        const auto file = writeProgramFile (folder().getChildFile ("m" + juce::String (mode) + ".tvl"), makeDefaultProgram());
        setMode (file, mode);
        // Opens the file as a second start of the program with this path would. The file must end
        // up in window 0, which is edited and saved next.
        app->anotherInstanceStarted (file.getFullPathName());
        edit (window (0));
        app->saveFile();

        EXPECT_EQ (fileBytes (file), distinct) << file.getFileName();
        EXPECT_EQ (modeOf (file), mode) << file.getFileName();
    }

    EXPECT_TRUE (dialogs->messages.isEmpty());
}

TEST_F (ProgramFileWriterTest, NoTemporaryFileHasANameBeforeItsBytesAreSynced)
{
    // A save killed before its sync would leave any such name behind for good.
    const auto file = writeProgramFile (folder().getChildFile ("a.tvl"), makeDefaultProgram());
    start (file.getFullPathName());
    edit (window (0));

    const auto names = namesIn (folder());
    juce::Array<juce::StringArray> seen;
    // The failing sync also ends the save there, so the test sees both moments: the folder just
    // before the sync, and after the save has cleaned up.
    auto writer = std::make_unique<TestWriter> (TestWriter::atSync);
    writer->beforeSync = [&] { seen.add (namesIn (folder())); };
    app->programFileWriter = std::move (writer);
    app->saveFile();

    // Exactly one sync must have run. This also guards seen[0], and shows that the folder was
    // really looked at.
    ASSERT_EQ (seen.size(), 1);
    EXPECT_EQ (seen[0], names);
    EXPECT_EQ (dialogs->messages, juce::StringArray ("Error Saving file"));
    EXPECT_EQ (namesIn (folder()), names);
    EXPECT_EQ (fileBytes (file), defaults);
}

TEST_F (ProgramFileWriterTest, ARewriteInPlaceThatFailsSaysSoAndWhetherTheFileIsDamaged)
{
    // A second hard link makes the save rewrite the file in place.
    const auto file = writeProgramFile (folder().getChildFile ("a.tvl"), makeDefaultProgram());
    const auto second = folder().getChildFile ("b.tvl");
    addHardLink (file, second);
    start (file.getFullPathName());
    edit (window (0));

    const juce::String damaged = "Error Saving file\nThe file could not be restored and may be damaged.";
    // The two rows with a broken disk come last, since the test promises nothing about the bytes
    // they leave in the file.
    const struct
    {
        TestWriter::Step step;
        bool staysBroken; // the old bytes cannot be put back either
        juce::String message;
    } failures[] = {
        { TestWriter::atWrite, false, "Error Saving file" },
        { TestWriter::atSync, false, "Error Saving file" },
        { TestWriter::atWrite, true, damaged },
        { TestWriter::atSync, true, damaged },
    };

    for (const auto& failure : failures)
    {
        // Read anew in each round, as the file an earlier round left is what this round must keep.
        const auto before = fileBytes (file);
        dialogs->messages.clear();
        // One writer does for both saves below, because each call of write starts with its failure
        // unused again.
        app->programFileWriter = std::make_unique<TestWriter> (failure.step, true, failure.staysBroken);
        app->saveFile();
        dialogs->saveAnswers.push_back (file);
        dialogs->overwriteAnswers.push_back (true);
        app->saveFileAs();

        SCOPED_TRACE ("step " + juce::String (failure.step) + (failure.staysBroken ? ", the disk stays broken" : ""));
        // One message from Save and one from Save As, equal to each other.
        EXPECT_EQ (dialogs->messages, juce::StringArray (failure.message, failure.message));
        EXPECT_EQ (app->lastPath, "~");
        EXPECT_EQ (namesIn (folder()), juce::StringArray ({ "a.tvl", "b.tvl" }));
        // Both names still on one inode means that the file was written into and not replaced,
        // even though the save failed.
        EXPECT_EQ (statOf (second).st_ino, statOf (file).st_ino);

        if (! failure.staysBroken)
        {
            EXPECT_EQ (fileBytes (file), before);
        }
    }
}

TEST (ProgramFileWriter, ALinkThatLeadsBackToItselfIsAnErrorNotAHang)
{
    juce::TemporaryFile scratch;
    const auto dir = scratch.getFile();
    dir.createDirectory();
    ASSERT_TRUE (juce::File::createSymbolicLink (dir.getChildFile ("a.tvl"), "b.tvl", false));
    ASSERT_TRUE (juce::File::createSymbolicLink (dir.getChildFile ("b.tvl"), "a.tvl", false));

    // The kernel refuses such a loop with ELOOP, but a writer that reads links itself needs a
    // bound of its own to come to an end.
    EXPECT_EQ (ProgramFileWriter().write (dir.getChildFile ("a.tvl"), "x", 1), ProgramFileWriter::Result::notWritten);
    EXPECT_EQ (namesIn (dir), juce::StringArray ({ "a.tvl", "b.tvl" }));
    EXPECT_TRUE (dir.getChildFile ("a.tvl").isSymbolicLink());
}

TEST (ProgramFileWriter, AChainOfLinksLongerThanTheKernelFollowsIsAnError)
{
    // l0 -> s/l1 -> ... -> s/l21 -> t.tvl, with s -> ".": each step takes two links, so
    // the kernel gives up halfway although no link at the end of a step leads back.
    juce::TemporaryFile scratch;
    const auto dir = scratch.getFile();
    dir.createDirectory();
    const auto target = dir.getChildFile ("t.tvl");
    ASSERT_TRUE (target.replaceWithText ("old"));
    ASSERT_TRUE (juce::File::createSymbolicLink (dir.getChildFile ("s"), ".", false));

    // Opening l0 passes l0 to l21 and, between them, s 21 times: 43 links, above the 40 that Linux
    // follows. Counting just the last link of each step would give 22 and let the save through.
    for (int i = 0; i < 21; ++i)
        ASSERT_TRUE (juce::File::createSymbolicLink (dir.getChildFile ("l" + juce::String (i)), "s/l" + juce::String (i + 1), false));

    ASSERT_TRUE (juce::File::createSymbolicLink (dir.getChildFile ("l21"), "t.tvl", false));
    const auto path = dir.getChildFile ("l0");
    // Makes sure of the premise first: O_PATH resolves the path, links included, without opening
    // the file for reading or writing. errno is checked right after, before another call can
    // change it.
    ASSERT_LT (::open (path.getFullPathName().toRawUTF8(), O_PATH | O_CLOEXEC), 0);
    ASSERT_EQ (errno, ELOOP);

    EXPECT_EQ (ProgramFileWriter().write (path, "new", 3), ProgramFileWriter::Result::notWritten);
    EXPECT_EQ (target.loadFileAsString(), "old");
}

//==============================================================================
namespace
{
bool makePipe (const juce::File& at)
{
    return ::mkfifo (at.getFullPathName().toRawUTF8(), 0644) == 0;
}

// A socket's node stays once the socket is closed.
bool makeSocket (const juce::File& at)
{
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    const auto path = at.getFullPathName();

    // The path and its ending zero byte must fit into sun_path, so a path of exactly that size is
    // refused too.
    if ((size_t) path.getNumBytesAsUTF8() >= sizeof (address.sun_path))
        return false;

    std::strcpy (address.sun_path, path.toRawUTF8());
    const int fd = ::socket (AF_UNIX, SOCK_STREAM, 0);
    // It is bind that makes the node in the file system; no one has to listen on the socket.
    const bool bound = fd >= 0 && ::bind (fd, reinterpret_cast<const sockaddr*> (&address), sizeof (address)) == 0;
    ::close (fd);
    return bound;
}

// With the null device's numbers: a writer that wrongly opened it would see its bytes
// taken, and nothing is lost.
bool makeDeviceNode (const juce::File& at)
{
    return ::mknod (at.getFullPathName().toRawUTF8(), S_IFCHR | 0666, makedev (1, 3)) == 0;
}

// One kind of node that is no regular file and must not be saved over. The flags decide how the
// window reaches it and whether it has a second name.
struct NotAFile
{
    const char* name;
    bool (*make) (const juce::File&); // makes the node in the opened file's place
    bool throughALink = false; // the window's file is a link to it
    bool secondHardLink = false; // so that the save would rewrite it in place
    bool needsRoot = false;
};

void PrintTo (const NotAFile& node, std::ostream* os)
{
    *os << node.name;
}

class SaveRefusedTest : public ProgramFileWriterTest,
                     public ::testing::WithParamInterface<NotAFile>
{
};
} // namespace

TEST_P (SaveRefusedTest, SaveAndSaveAsAreRefusedAndTheNodeStays)
{
    const auto& node = GetParam();

    if (node.needsRoot && ::geteuid() != 0)
        GTEST_SKIP() << "making a device node needs root";

    const auto dir = folder().getChildFile ("case");
    dir.createDirectory();
    const auto real = writeProgramFile (dir.getChildFile ("real.tvl"), makeDefaultProgram());
    const auto opened = node.throughALink ? dir.getChildFile ("a.tvl") : real;

    if (node.throughALink)
    {
        ASSERT_TRUE (juce::File::createSymbolicLink (opened, "real.tvl", false));
    }

    start (opened.getFullPathName());
    edit (window (0));
    ASSERT_TRUE (activate (window (0)));

    // The file gives way to the node once the window holds it.
    ASSERT_TRUE (real.deleteFile());
    ASSERT_TRUE (node.make (real)) << std::strerror (errno);

    if (node.secondHardLink)
        addHardLink (real, dir.getChildFile ("b.tvl"));

    const auto tree = treeOf (dir);
    const auto before = statOf (real);
    // Queued once for both rounds: each child takes the answers from its own copy of the memory,
    // so the parent's queue stays full.
    dialogs->saveAnswers.push_back (opened);
    dialogs->overwriteAnswers.push_back (true);

    // In a child with a time-out: a writer that opened a pipe could wait for a reader
    // for ever.
    for (const bool saveAs : { false, true })
    {
        // A save that waits on the node is ended by SIGALRM after 20 seconds, and saveInChild
        // reports that as a signal. Save and Save As each get a fresh child, so neither can
        // disturb the other.
        EXPECT_TRUE (saveInChild (*app, *dialogs, juce::StringArray ("Error Saving file"), []
                                  { ::alarm (20); },
                                  saveAs))
            << (saveAs ? "Save As" : "Save");
    }

    const auto after = statOf (real);
    // The inode and the mode with its file type show that no regular file took the node's place;
    // st_rdev holds a device node's numbers.
    EXPECT_EQ (after.st_ino, before.st_ino);
    EXPECT_EQ (after.st_mode, before.st_mode);
    EXPECT_EQ (after.st_rdev, before.st_rdev);
    EXPECT_EQ (treeOf (dir), tree);
}

namespace
{
const NotAFile notFiles[] = {
    { "APipe", makePipe },
    { "APipeWithASecondHardLink", makePipe, false, true },
    { "ASocket", makeSocket },
    { "ADeviceNodeBehindALink", makeDeviceNode, true, false, true },
    { "ADeviceNodeWithASecondHardLinkBehindALink", makeDeviceNode, true, true, true },
};
} // namespace

INSTANTIATE_TEST_SUITE_P (NotAFile,
                          SaveRefusedTest,
                          ::testing::ValuesIn (notFiles),
                          [] (const ::testing::TestParamInfo<NotAFile>& param)
                          { return std::string (param.param.name); });

//==============================================================================
TEST (ProgramFileWriter, ALinkItReadsItselfIsFollowedOnlyAsTheKernelsRuleAllows)
{
    // The ids are plain arguments to mayFollow and need no matching users, files or root, so each
    // branch of the rule can be asked for directly.
    constexpr uid_t root = 0, alice = 1000, bob = 1001;
    const struct
    {
        int protectedSymlinks;
        uid_t follower, linkOwner;
        mode_t folderMode;
        uid_t folderOwner;
        bool followed;
    } cases[] = {
        { 0, alice, bob, 01777, root, true }, // no protection
        { 1, alice, bob, 01777, root, false },
        { 1, root, bob, 01777, root, false }, // root is not exempt
        { 1, bob, bob, 01777, root, true }, // the follower owns the link
        { 1, alice, bob, 01777, bob, true }, // so does the folder's owner
        { 1, alice, bob, 00777, root, true }, // not sticky
        { 1, alice, bob, 01775, root, true }, // not world-writable
    };

    for (const auto& c : cases)
    {
        // A link is refused when protection is on, the folder is both sticky and world-writable,
        // and the link's owner is neither the follower nor the folder's owner. 01775 lacks the
        // write bit for others and 00777 the sticky bit, so either one lets the link be followed.
        EXPECT_EQ (LinkProtection::mayFollow (c.protectedSymlinks, c.follower, c.linkOwner, c.folderMode, c.folderOwner), c.followed)
            << "protection " << c.protectedSymlinks << ", follower " << c.follower << ", link's owner " << c.linkOwner
            << ", folder " << std::oct << c.folderMode << std::dec << " of " << c.folderOwner;
    }
}

namespace
{
// A folder and a user who saves through a link in it. The last field holds while the kernel's
// protection is on.
struct LinkInAFolder
{
    const char* name;
    uid_t folderOwner;
    mode_t folderMode;
    bool byNobody; // else by root; the link is nobody's
    bool followedWhenProtected;
};

void PrintTo (const LinkInAFolder& link, std::ostream* os)
{
    *os << link.name;
}

class SaveThroughALinkTest : public ProgramFileWriterTest,
                           public ::testing::WithParamInterface<LinkInAFolder>
{
};
} // namespace

// The kernel is asked first whether this user may follow the link, and the save then has to agree:
// it either writes the real file without a message or shows the error and leaves the file alone.
TEST_P (SaveThroughALinkTest, TheSaveFollowsALinkWhereTheKernelDoes)
{
    const auto& link = GetParam();

    if (::geteuid() != 0)
        GTEST_SKIP() << "making another user's link needs root";

    constexpr uid_t nobody = 65534;
    // The file and its folder belong to nobody, so the child may write there once it gets through
    // the link. A refusal then comes from the link and not from the file.
    const auto store = folder().getChildFile ("store");
    store.createDirectory();
    own (store, nobody, nobody);
    const auto real = writeProgramFile (store.getChildFile ("t.tvl"), makeDefaultProgram());
    own (real, nobody, nobody);

    const auto links = folder().getChildFile ("links");
    links.createDirectory();
    own (links, link.folderOwner, link.folderOwner);
    setMode (links, (int) link.folderMode);
    const auto path = links.getChildFile ("l.tvl");
    ASSERT_TRUE (juce::File::createSymbolicLink (path, real.getFullPathName(), false));
    own (path, nobody, nobody);

    const auto follower = link.byNobody ? nobody : (uid_t) 0;
    const bool kernelFollows = holdsFor (follower, follower, [&]
                                         {
                                             // O_PATH resolves the path and follows the link
                                             // without asking for rights to the file's content, so
                                             // the answer is about the link alone.
                                             const int fd = ::open (path.getFullPathName().toRawUTF8(), O_PATH | O_CLOEXEC);
                                             return fd >= 0 && ::close (fd) == 0;
                                         });

    // With the setting at 0 the kernel follows all of these links and the table's last column does
    // not apply. The rest of the test still does, as it goes by what the kernel did.
    if (LinkProtection::setting() != 0)
    {
        EXPECT_EQ (kernelFollows, link.followedWhenProtected) << "the kernel's rule";
    }

    // Opened from the file itself: the link may be one that the kernel does not follow.
    start (real.getFullPathName());
    // Points the window at the link without opening it, so the save is the first to go through it.
    window (0).setFile (path);
    edit (window (0));
    const auto expected = kernelFollows ? juce::StringArray() : juce::StringArray ("Error Saving file");

    if (link.byNobody)
    {
        ASSERT_TRUE (activate (window (0)));
        EXPECT_TRUE (saveInChild (*app, *dialogs, expected, [=]
                                  { becomeUser (follower, follower); }));
    }
    else
    {
        app->saveFile();
        EXPECT_EQ (dialogs->messages, expected);
    }

    // The bytes have to agree with the message: an error goes with the old program, silence with
    // the new one.
    EXPECT_EQ (fileBytes (real), kernelFollows ? distinct : defaults);
    EXPECT_TRUE (path.isSymbolicLink());
}

namespace
{
// The link belongs to nobody in each row. In the first, root follows another user's link in a
// sticky, world-writable folder of root's and is refused; in the second, nobody follows its own
// link there and gets through.
const LinkInAFolder linksInFolders[] = {
    { "AnotherUsersLinkInRootsStickyWorldWritableFolder", 0, 01777, false, false },
    { "ItsOwnLinkInRootsStickyWorldWritableFolder", 0, 01777, true, true },
    { "ALinkOfTheStickyWorldWritableFoldersOwner", 65534, 01777, false, true },
    { "AnotherUsersLinkInAWorldWritableFolderThatIsNotSticky", 0, 00777, false, true },
};
} // namespace

INSTANTIATE_TEST_SUITE_P (Links,
                          SaveThroughALinkTest,
                          ::testing::ValuesIn (linksInFolders),
                          [] (const ::testing::TestParamInfo<LinkInAFolder>& param)
                          { return std::string (param.param.name); });

//==============================================================================
namespace
{
// Folders nested below `base` so deep that their path is longer than PATH_MAX, made
// and removed through descriptors, as no path reaches the deepest.
struct DeepFolders
{
    DeepFolders (const juce::File& base, int depth)
    {
        levels.push_back (::open (base.getFullPathName().toRawUTF8(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));

        // Each step opens one name relative to the folder just opened, so no call sees a long
        // path. The first failure puts -1 at the end of levels and stops the loop, and made()
        // looks for just that.
        for (int i = 0; i < depth && levels.back() >= 0; ++i)
        {
            ::mkdirat (levels.back(), component.c_str(), 0755);
            levels.push_back (::openat (levels.back(), component.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        }
    }

    ~DeepFolders()
    {
        // Goes from the deepest folder up, as a folder must be empty to be removed. Level 0 is the
        // caller's folder: it is closed below but not removed.
        for (auto i = levels.size() - 1; i > 0; --i)
        {
            for (const auto& name : namesAt (i))
                ::unlinkat (levels[i], name.c_str(), 0);

            ::close (levels[i]);
            ::unlinkat (levels[i - 1], component.c_str(), AT_REMOVEDIR);
        }

        ::close (levels[0]);
    }

    bool made() const { return levels.back() >= 0; }

    // The text of a link from level `from` down to level `to`.
    std::string linkText (size_t from, size_t to) const
    {
        // Twelve levels give 12 * 200 + 11 = 2411 bytes, which still fits under the 4096 of
        // PATH_MAX on Linux, so two links cover what one text could not.
        std::string text;

        for (auto i = from; i < to; ++i)
            text += (text.empty() ? "" : "/") + component;

        return text;
    }

    std::vector<std::string> namesAt (size_t level) const
    {
        std::vector<std::string> names;

        // closedir closes the descriptor that fdopendir was given, so a duplicate goes in and the
        // one in levels stays open for later calls.
        if (auto* dir = ::fdopendir (::dup (levels[level])))
        {
            while (auto* entry = ::readdir (dir))
                if (std::strcmp (entry->d_name, ".") != 0 && std::strcmp (entry->d_name, "..") != 0)
                    names.push_back (entry->d_name);

            ::closedir (dir);
        }

        std::sort (names.begin(), names.end());
        return names;
    }

    std::vector<int> bytesAt (size_t level, const char* name) const
    {
        std::vector<int> bytes;
        const int fd = ::openat (levels[level], name, O_RDONLY | O_CLOEXEC);
        unsigned char block[512];
        ssize_t got = 0;

        // If the file could not be opened, the loop does not run and the result is empty, which
        // equals no program's bytes.
        while (fd >= 0 && (got = ::read (fd, block, sizeof (block))) > 0)
            bytes.insert (bytes.end(), block, block + got);

        ::close (fd);
        return bytes;
    }

    // Under the 255 bytes that a single name may have, yet long enough that 24 levels pass
    // PATH_MAX.
    const std::string component = std::string (200, 'd');
    std::vector<int> levels; // each level's folder, the base first
};
} // namespace

TEST_F (ProgramFileWriterTest, ASaveReachesAFileWhosePathIsShortButWhoseRealPathIsLongerThanPathMax)
{
    // base/upper -> twelve levels down; there, lower -> twelve more, where the file is.
    const auto base = folder();
    DeepFolders deep (base, 24);
    ASSERT_TRUE (deep.made());
    // 24 * 201 = 4824 bytes, against 4096. The test proves nothing unless the real path is too
    // long.
    ASSERT_GT (24 * (deep.component.size() + 1), (size_t) PATH_MAX);
    ASSERT_EQ (::symlinkat (deep.linkText (0, 12).c_str(), deep.levels[0], "upper"), 0);
    // Lies in level 12, where upper leads, and its text counts from there to level 24.
    ASSERT_EQ (::symlinkat (deep.linkText (12, 24).c_str(), deep.levels[12], "lower"), 0);

    const auto program = programFileBytes (makeDefaultProgram());
    // Made relative to the deepest folder's descriptor, as its path without the links would be too
    // long for the kernel.
    const int fd = ::openat (deep.levels[24], "p.tvl", O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    ASSERT_GE (fd, 0);
    ASSERT_EQ (::write (fd, program.getData(), program.getSize()), (ssize_t) program.getSize());
    ::close (fd);

    // The path the window holds is short and the kernel can open it through the two links. A save
    // that spelled out the real path first could not use the result.
    start (base.getChildFile ("upper/lower/p.tvl").getFullPathName());
    edit (window (0));
    app->saveFile();

    EXPECT_TRUE (dialogs->messages.isEmpty()) << dialogs->messages.joinIntoString ("; ");
    EXPECT_EQ (deep.bytesAt (24, "p.tvl"), distinct);
    // No temporary file may be left beside the saved one, in a folder that the other tests'
    // namesIn could not list by its real path.
    EXPECT_EQ (deep.namesAt (24), std::vector<std::string> { "p.tvl" });
}

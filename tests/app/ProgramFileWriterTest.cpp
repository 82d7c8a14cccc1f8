/*
 * Checks what a save leaves on disk, mostly by driving the whole application. A window opens a
 * file holding the default program, is edited to a distinct one and saves; bytes, modes, owners
 * and folder listings are then compared with what was there before. One table lists saves that
 * must fail and leave the file alone, another lists saves that must reach the right file.
 * TestWriter stands in for a failing disk and has to be installed after start, which builds a new
 * application. Changes to the whole process, such as its user or limits, are made in a forked
 * child.
 */
#include "app/ProgramFileWriter.h"

#include "../model/ProgramFixtures.h"
#include "AppTestSupport.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <grp.h>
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
// Uses lstat, so a link is not followed, and gives -1 when the name cannot be examined. The mask
// drops the file type but keeps the set-id and sticky bits: 0100640 becomes 0640.
int modeOf (const juce::File& file)
{
    struct stat info = {};
    return ::lstat (file.getFullPathName().toRawUTF8(), &info) == 0 ? (int) (info.st_mode & 07777) : -1;
}

// chmod is not subject to the umask, so the file gets exactly these bits. A failed assertion
// returns from this helper but not from the test that called it.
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

    // Directory order is unspecified, so the names are sorted to make two listings comparable.
    names.sort (false);
    return names;
}

// A tmpfs on a folder for one test, unmounted however the test ends.
struct ScratchMount
{
    // A failed mount is kept as text instead of failing the test, so that the caller can skip
    // where mounts are not permitted. errno has to be read before another call can change it.
    ScratchMount (const juce::File& folder, const char* options)
        : path (folder.getFullPathName())
    {
        mounted = ::mount ("tmpfs", path.toRawUTF8(), "tmpfs", 0, options) == 0;

        if (! mounted)
            error = std::strerror (errno);
    }

    ~ScratchMount()
    {
        // MNT_DETACH takes the mount out of the tree at once even if something on it is still
        // open, where a plain unmount would fail as busy.
        if (mounted)
            ::umount2 (path.toRawUTF8(), MNT_DETACH);
    }

    // MS_REMOUNT changes the flags of the existing mount, so the files already on it stay.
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

    // The last block that does not fit may be written in part; the next write then returns -1 and
    // ends the loop.
    while (::write (fd, block, sizeof (block)) > 0)
    {
    }

    ::close (fd);
}

// A writer whose disk fails at one step: halfway through the write, or at the sync
// once every byte went out; whose filesystem may make no unnamed files; and which
// lets a test look around just before each sync.
class TestWriter : public ProgramFileWriter
{
public:
    // Each test picks one failing step; nowhere leaves writing and syncing to the base class, for
    // tests that just want to refuse unnamed files.
    enum Step
    {
        nowhere,
        atWrite,
        atSync
    };

    explicit TestWriter (Step stepToFail, bool canMakeUnnamedFiles = true)
        : step (stepToFail), unnamedFiles (canMakeUnnamedFiles)
    {
    }

    std::function<void()> beforeSync;

protected:
    // Half the bytes really go out before the failure is reported, so the writer has something
    // partial to deal with: of 117 bytes, 58 are written.
    bool writeBytes (int fd, const void* data, size_t size) const override
    {
        if (step != atWrite)
            return ProgramFileWriter::writeBytes (fd, data, size);

        ProgramFileWriter::writeBytes (fd, data, size / 2);
        return false;
    }

    // The real sync comes first in the condition, so at atSync the data has been handed to the
    // disk before the step reports its failure. beforeSync runs ahead of both and sees the folder
    // as a process killed at that moment would leave it.
    bool syncToDisk (int fd) const override
    {
        if (beforeSync != nullptr)
            beforeSync();

        return ProgramFileWriter::syncToDisk (fd) && step != atSync;
    }

    int openUnnamed (int folderFd, mode_t mode) const override
    {
        if (unnamedFiles)
            return ProgramFileWriter::openUnnamed (folderFd, mode);

        // EOPNOTSUPP is the error Linux gives for O_TMPFILE on a filesystem without support for
        // it, so the caller sees what a real one would report.
        errno = EOPNOTSUPP;
        return -1;
    }

private:
    Step step;
    bool unnamedFiles;
};

// Save, in a child process that setUp has changed (its user, its limits), so that
// the test's own process stays as it was. The window must be active already, so
// that the child never needs the display.
::testing::AssertionResult saveInChild (TavloEditorApplication& app,
                                        const ScriptedDialogs& dialogs,
                                        const juce::StringArray& expectedMessages,
                                        const std::function<void()>& setUp)
{
    // The child works on a copy of the memory, so messages its save adds to the dialogs never
    // reach the parent. The child therefore compares them itself and passes the verdict back as
    // its exit code.
    const auto child = ::fork();

    if (child < 0)
        return ::testing::AssertionFailure() << "fork: " << std::strerror (errno);

    if (child == 0)
    {
        // The order matters: setUp puts the limits or the user in place before the save starts.
        // Leaving through _exit runs no destructors and no exit handlers, so the child does not
        // take down the application or the scratch folder that the parent still uses.
        setUp();
        app.saveFile();
        ::_exit (dialogs.messages == expectedMessages ? 0 : 1);
    }

    int status = 0;

    if (::waitpid (child, &status, 0) != child)
        return ::testing::AssertionFailure() << "waitpid: " << std::strerror (errno);

    // A write past the file-size limit raises SIGXFSZ, which by default kills the process. A save
    // that lets this happen shows up here and not as an exit code.
    if (! WIFEXITED (status))
        return ::testing::AssertionFailure() << "the save ended the program with signal " << WTERMSIG (status);

    // Exit code 1 means the messages differed. A setUp that could not make its change can leave
    // with another code, such as 2, and counts as a failure too.
    if (WEXITSTATUS (status) != 0)
        return ::testing::AssertionFailure() << "the save did not show just \"" << expectedMessages.joinIntoString ("\", \"") << "\"";

    return ::testing::AssertionSuccess();
}

class ProgramFileWriterTest : public AppTest
{
protected:
    // The expected bytes of a file before and after a successful save. The disk starts with the
    // first and the window holds the second, so a comparison tells whether the save took place.
    const std::vector<int> defaults = toInts (programFileBytes (makeDefaultProgram()));
    const std::vector<int> distinct = toInts (programFileBytes (makeDistinctProgram()));

    // A window's program made different from the default one that its file holds.
    void edit (MainWindow& w)
    {
        // Combo boxes announce their changes asynchronously, so the message loop runs once before
        // a test goes on to save.
        w.applyProgramValues (valuesOf (makeDistinctProgram()), false);
        pump();
    }
};

//==============================================================================
class SaveFailureTest;

// One row of the failure table. prepare runs once the window is open and edited, and may be null
// when the size limit alone causes the failure.
struct SaveFailure
{
    const char* name;
    const char* tmpfsOptions = nullptr; // the file lies on a tmpfs of its own
    std::function<void (SaveFailureTest&)> prepare = nullptr;
    rlim_t sizeLimit = RLIM_INFINITY; // any other: Save runs in a child process under this file-size limit
};

// GoogleTest finds this by its name and argument type and prints the case's name; without it a
// failure would show the raw bytes of the struct.
void PrintTo (const SaveFailure& failure, std::ostream* os)
{
    *os << failure.name;
}

// Republishes app, which is protected in the base, because the prepare functions in the table are
// plain lambdas outside the class.
class SaveFailureTest : public ProgramFileWriterTest,
                        public ::testing::WithParamInterface<SaveFailure>
{
public:
    using AppTest::app;
    juce::File disk, target;
    std::optional<ScratchMount> mount; // goes before the scratch folder does
};
} // namespace

// Tries Save on the file's own window and Save As onto the same file from a second window, then
// expects bytes, mode and folder listing unchanged. Cases with a size limit try just Save, in a
// child.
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

    // The file holds the default program while the window is edited to the distinct one, so a save
    // that got through would change the bytes. Mode 0640 differs from the 0644 that a new file
    // usually gets under umask 022, so a lost mode shows as well.
    target = writeProgramFile (disk.getChildFile ("a.tvl"), makeDefaultProgram());
    setMode (target, 0640);
    start (target.getFullPathName());
    edit (window (0));

    // Comes after start, which creates the application whose writer some cases replace, and after
    // the file was written and loaded, which a full or read-only disk would prevent.
    if (failure.prepare != nullptr)
        failure.prepare (*this);

    // Recorded after prepare, because prepare may itself change them: one case sets the mode to
    // 0444, another adds a file named filler.
    const auto mode = modeOf (target);
    const auto names = namesIn (disk);

    if (failure.sizeLimit == RLIM_INFINITY)
    {
        app->saveFile();

        // An untitled second window is brought to the front, since Save As works on the active
        // window. The overwrite question is answered with yes, so that the failure comes from the
        // write and not from a refusal.
        manager().newWindow();
        ASSERT_TRUE (activate (window (1)));
        edit (window (1));
        dialogs->saveAnswers.push_back (target);
        dialogs->overwriteAnswers.push_back (true);
        app->saveFileAs();

        // One message for each attempt. The second window must stay untitled and lastPath must
        // keep its starting value, as nothing was saved.
        EXPECT_EQ (dialogs->messages, juce::StringArray ({ "Error Saving file", "Error Saving file" }));
        EXPECT_EQ (window (1).getName(), "Tavlo Editor - Untitled2");
        EXPECT_EQ (window (1).getFile(), juce::File());
        EXPECT_EQ (app->lastPath, "~");
    }
    else
    {
        ASSERT_TRUE (activate (window (0)));
        EXPECT_TRUE (saveInChild (*app, *dialogs, juce::StringArray ("Error Saving file"), [&]
                                  {
                                      // Reading the limits first keeps the hard limit as it is and
                                      // lowers just the soft one. With 0 no byte can be written;
                                      // with 64 the write stops inside the 117 bytes of the
                                      // program.
                                      rlimit limit {};
                                      ::getrlimit (RLIMIT_FSIZE, &limit);
                                      limit.rlim_cur = failure.sizeLimit;
                                      ::setrlimit (RLIMIT_FSIZE, &limit);
                                  }));
    }

    // Shared by both branches: the old program is still complete, the mode is the one prepare
    // left, and no temporary name remains beside the file.
    EXPECT_EQ (fileBytes (target), defaults);
    EXPECT_EQ (modeOf (target), mode);
    EXPECT_EQ (namesIn (disk), names);
}

namespace
{
// For TheFileIsReadOnly the refusal must come from looking at the mode bits when the suite runs as
// root, because the kernel lets root open a 0444 file for writing. In TheDiskIsFull the program is
// already on the tmpfs when the filler takes the rest, so a new copy finds no room.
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
};
} // namespace

// Uses the row's name as the end of the test's name in place of an index. Names must therefore be
// unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P (Failures,
                          SaveFailureTest,
                          ::testing::ValuesIn (saveFailures),
                          [] (const ::testing::TestParamInfo<SaveFailure>& param)
                          { return std::string (param.param.name); });

//==============================================================================
namespace
{
class SaveTest;

// One row of the table of saves that must succeed. prepare has to set path and real, which are the
// same file unless links are involved, and saveAs when real does not exist yet.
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
    juce::StringArray tree;

    for (const auto& name : namesIn (folder))
    {
        const auto entry = folder.getChildFile (name);

        // Tested before isDirectory, which follows links: a link to a folder would otherwise be
        // walked as if it were a folder, listing its files twice. The link's own text is recorded,
        // so a relative link rewritten as an absolute one counts as a change.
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

// Examines a link itself, not its target. For a name that does not exist the struct stays zeroed,
// so callers need to know separately whether the file was there.
struct stat statOf (const juce::File& file)
{
    struct stat info = {};
    ::lstat (file.getFullPathName().toRawUTF8(), &info);
    return info;
}

// lchown changes a link and not its target. Giving a file to the user and group that already own
// it needs no root, so the call also works in an ordinary run.
void own (const juce::File& file, uid_t user, gid_t group)
{
    ASSERT_EQ (::lchown (file.getFullPathName().toRawUTF8(), user, group), 0) << file.getFullPathName();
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

    // The ordinary user: the test's own, or nobody where the suite runs as root.
    uid_t user = ::geteuid() == 0 ? 65534 : ::geteuid();
    gid_t group = ::geteuid() == 0 ? 65534 : ::getegid();

    // Creates missing parent folders and writes the default program, so that finding the distinct
    // one later proves that the save reached this file.
    juce::File program (const juce::String& relativePath)
    {
        auto file = dir.getChildFile (relativePath);
        file.getParentDirectory().createDirectory();
        return writeProgramFile (file, makeDefaultProgram());
    }

    // Stores the text as given, without checking that it leads anywhere. The kernel resolves a
    // relative text from the folder the link lies in.
    void link (const juce::String& relativePath, const juce::String& text)
    {
        const auto at = dir.getChildFile (relativePath);
        at.getParentDirectory().createDirectory();
        ASSERT_TRUE (juce::File::createSymbolicLink (at, text, false)) << relativePath;
    }
};
} // namespace

// Takes a picture of the case's folder, saves once, and expects the new bytes in the real file
// with its mode, owner and group kept, and the tree the same except for a file that Save As had to
// create.
TEST_P (SaveTest, TheSaveReachesTheFileTheKernelOpensAndChangesNothingElse)
{
    const auto& save = GetParam();

    if (save.needsRoot && ::geteuid() != 0)
        GTEST_SKIP() << "making another user's file needs root";

    dir = folder().getChildFile ("case");
    dir.createDirectory();
    // When the suite runs as root the folder is root's at first; the save in the child runs as
    // nobody and gets the rights of an owner here.
    own (dir, user, group);
    save.prepare (*this);

    // Taken before the application starts, so anything it leaves in the folder on the way to the
    // save would show too.
    const auto tree = treeOf (dir);
    const auto before = statOf (real);
    const bool realExisted = real.existsAsFile();

    // With no file to open, the window starts untitled and Save asks for a name. No overwrite
    // answer is queued, so a question would be answered with no and the case would fail.
    if (saveAs)
    {
        start();
        dialogs->saveAnswers.push_back (path);
    }
    else
    {
        start (path.getFullPathName());
    }

    if (! save.unnamedFiles)
        app->programFileWriter = std::make_unique<TestWriter> (TestWriter::nowhere, false);

    edit (window (0));

    if (save.byOrdinaryUser && ::geteuid() == 0)
    {
        ASSERT_FALSE (saveAs) << "Save As would need the dialog in the child";
        ASSERT_TRUE (activate (window (0)));
        EXPECT_TRUE (saveInChild (*app, *dialogs, {}, [this]
                                  {
                                      // The order is fixed: after setuid the process no longer has
                                      // the right to change its groups. Clearing the supplementary
                                      // groups keeps root's own from granting access that nobody
                                      // would lack.
                                      if (::setgroups (0, nullptr) != 0 || ::setgid (group) != 0 || ::setuid (user) != 0)
                                          ::_exit (2);
                                  }));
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
        // The list is sorted again to put the new name where treeOf finds it: store/new.tvl
        // belongs after store/inner/l.tvl and before view.
        expectedTree.add (real.getRelativePathFrom (dir));
        expectedTree.sort (false);
    }

    EXPECT_EQ (treeOf (dir), expectedTree);

    const auto after = statOf (real);

    if (realExisted)
    {
        // A file put in place of the old one would belong to whoever saved it, for example root
        // where the owner was 65534, unless the writer handed it back.
        EXPECT_EQ (after.st_mode, before.st_mode);
        EXPECT_EQ (after.st_uid, before.st_uid);
        EXPECT_EQ (after.st_gid, before.st_gid);
    }

    for (const auto& name : otherNames)
    {
        // The same inode number shows that both names still lead to one file. Replacing the file
        // by a rename would leave the other name on the old inode with the old bytes.
        EXPECT_EQ (statOf (name).st_ino, after.st_ino) << name.getFileName() << " no longer names the saved file";
        EXPECT_EQ (fileBytes (name), distinct) << name.getFileName();
    }

    if (saveAs)
    {
        // The window keeps the path that was chosen, link included, not the file it resolves to.
        EXPECT_EQ (window (0).getFile(), path);
    }
}

namespace
{
// The extension takes 4 of the bytes, so 255 gives 251 times n and then .tvl. 255 bytes is the
// longest name common Linux filesystems allow, which leaves no room for a suffix on a temporary
// name.
juce::String nameOfLength (int bytes)
{
    return juce::String::repeatedString ("n", bytes - 4) + ".tvl";
}

const SaveCase saves[] = {
    { "ALinkWithDotDotInAFolderReachedThroughALink", [] (SaveTest& t)
      {
          // The kernel follows view into store/inner and resolves ../t.tvl from there, which gives
          // store/t.tvl. Shortening view/../t.tvl as text would give t.tvl in the case's folder,
          // the wrong file.
          t.link ("view", "store/inner");
          t.real = t.program ("store/t.tvl");
          t.link ("store/inner/l.tvl", "../t.tvl");
          t.path = t.dir.getChildFile ("view/l.tvl");
      } },
    { "ADanglingLinkWithDotDotInAFolderReachedThroughALink", [] (SaveTest& t)
      {
          t.link ("view", "store/inner");
          t.dir.getChildFile ("store/inner").createDirectory();
          // Same layout, but the link's target does not exist yet. The save must create
          // store/new.tvl and leave the link a link.
          t.link ("store/inner/l.tvl", "../new.tvl");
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
          // A second name for the same inode: the save must show through both names, so the file
          // cannot simply be replaced.
          t.path = t.real = t.program ("a.tvl");
          const auto second = t.dir.getChildFile ("b.tvl");
          ASSERT_EQ (::link (t.real.getFullPathName().toRawUTF8(), second.getFullPathName().toRawUTF8()), 0);
          t.otherNames.add (second);
      } },
    { "AWritableFileInAFolderTheUserMayNotWrite", [] (SaveTest& t)
      {
          // The user owns the file and may write it, but mode 0555 on the folder forbids creating
          // or renaming anything in it. The mode is set last because making the file needs a
          // writable folder.
          t.path = t.real = t.program ("a.tvl");
          own (t.real, t.user, t.group);
          setMode (t.dir, 0555);
      },
      true },
    { "AnotherUsersFileSavedByRoot", [] (SaveTest& t)
      {
          // Root may write the file, but afterwards it must still belong to 65534 and not to root.
          t.path = t.real = t.program ("a.tvl");
          own (t.real, 65534, 65534);
      },
      false, true },
    { "AnotherUsersFileThatItsGroupMayWrite", [] (SaveTest& t)
      {
          // The saving user may write through the group but cannot give a new file to user 0, so a
          // replacement could not keep the owner.
          t.path = t.real = t.program ("a.tvl");
          own (t.real, 0, t.group);
          setMode (t.real, 0664);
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
    setMode (real, 0640);

    const auto links = folder().getChildFile ("links");
    links.createDirectory();
    // Both links have relative texts, so each step must be resolved from the folder of the link
    // being followed.
    ASSERT_TRUE (juce::File::createSymbolicLink (links.getChildFile ("a.tvl"), "../real/program.tvl", false));
    ASSERT_TRUE (juce::File::createSymbolicLink (links.getChildFile ("b.tvl"), "a.tvl", false));

    start (links.getChildFile ("b.tvl").getFullPathName());
    edit (window (0));
    app->saveFile();

    EXPECT_TRUE (dialogs->messages.isEmpty());
    EXPECT_EQ (fileBytes (real), distinct);
    EXPECT_EQ (modeOf (real), 0640);
    // Both links must still exist with their old texts, and neither folder may have gained a name.
    EXPECT_EQ (links.getChildFile ("a.tvl").getNativeLinkedTarget(), "../real/program.tvl");
    EXPECT_EQ (links.getChildFile ("b.tvl").getNativeLinkedTarget(), "a.tvl");
    EXPECT_EQ (namesIn (links), juce::StringArray ({ "a.tvl", "b.tvl" }));
    EXPECT_EQ (namesIn (real.getParentDirectory()), juce::StringArray ("program.tvl"));
}

// One window takes each file in turn. None of the modes is 0644, the usual result for a new file
// under umask 022, so a save that forgot the old bits would be noticed.
TEST_F (ProgramFileWriterTest, ASavedFileKeepsItsPermissionBits)
{
    start();

    for (int mode : { 0600, 0640, 0664, 0604, 0755 })
    {
        // The number in the name is decimal: 0600 gives m384.tvl.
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

TEST_F (ProgramFileWriterTest, NoTemporaryFileHasANameBeforeItsBytesAreSynced)
{
    // A save killed before its sync would leave any such name behind for good.
    const auto file = writeProgramFile (folder().getChildFile ("a.tvl"), makeDefaultProgram());
    start (file.getFullPathName());
    edit (window (0));

    const auto names = namesIn (folder());
    juce::Array<juce::StringArray> seen;
    auto writer = std::make_unique<TestWriter> (TestWriter::atSync);
    // The hook refers to local variables, which is fine because it runs inside the saveFile call
    // below.
    writer->beforeSync = [&] { seen.add (namesIn (folder())); };
    app->programFileWriter = std::move (writer);
    app->saveFile();

    // Exactly one sync must have been seen. Without this check a hook that never ran would leave
    // nothing to compare.
    ASSERT_EQ (seen.size(), 1);
    EXPECT_EQ (seen[0], names);
    EXPECT_EQ (dialogs->messages, juce::StringArray ("Error Saving file"));
    EXPECT_EQ (namesIn (folder()), names);
    EXPECT_EQ (fileBytes (file), defaults);
}

// Checks the report, the folder's names and the shared inode after a failed write and a failed
// sync. The bytes are not compared here.
TEST_F (ProgramFileWriterTest, ARewriteInPlaceThatFailsSaysSo)
{
    // A second hard link makes the save rewrite the file in place.
    const auto file = writeProgramFile (folder().getChildFile ("a.tvl"), makeDefaultProgram());
    const auto second = folder().getChildFile ("b.tvl");
    ASSERT_EQ (::link (file.getFullPathName().toRawUTF8(), second.getFullPathName().toRawUTF8()), 0);
    start (file.getFullPathName());
    edit (window (0));

    for (auto step : { TestWriter::atWrite, TestWriter::atSync })
    {
        // Both steps use the same application, so the message of the first would otherwise count
        // for the second.
        dialogs->messages.clear();
        app->programFileWriter = std::make_unique<TestWriter> (step);
        app->saveFile();

        EXPECT_EQ (dialogs->messages, juce::StringArray ("Error Saving file")) << "step " << step;
        EXPECT_EQ (namesIn (folder()), juce::StringArray ({ "a.tvl", "b.tvl" })) << "step " << step;
        EXPECT_EQ (statOf (second).st_ino, statOf (file).st_ino) << "step " << step;
    }
}

// Calls the writer directly, without an application. a.tvl leads to b.tvl and back, so following
// the links without a limit would never end.
TEST (ProgramFileWriter, ALinkThatLeadsBackToItselfIsAnErrorNotAHang)
{
    juce::TemporaryFile scratch;
    const auto dir = scratch.getFile();
    dir.createDirectory();
    ASSERT_TRUE (juce::File::createSymbolicLink (dir.getChildFile ("a.tvl"), "b.tvl", false));
    ASSERT_TRUE (juce::File::createSymbolicLink (dir.getChildFile ("b.tvl"), "a.tvl", false));

    EXPECT_FALSE (ProgramFileWriter().write (dir.getChildFile ("a.tvl"), "x", 1));
    // Neither link may have been replaced by a regular file, nor a temporary file left beside
    // them.
    EXPECT_EQ (namesIn (dir), juce::StringArray ({ "a.tvl", "b.tvl" }));
    EXPECT_TRUE (dir.getChildFile ("a.tvl").isSymbolicLink());
}

#include "app/files/ProgramFileWriter.h"

#include "app/files/LinkProtection.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace
{
struct FileDescriptor
{
    explicit FileDescriptor (int fdToOwn = -1) : fd (fdToOwn) {}
    ~FileDescriptor() { reset(); }

    FileDescriptor (const FileDescriptor&) = delete;
    FileDescriptor& operator= (const FileDescriptor&) = delete;

    void reset (int fdToOwn = -1)
    {
        if (fd >= 0)
            ::close (fd);

        fd = fdToOwn;
    }

    int fd;
};

// A temporary file's name in its folder, removed unless it was renamed away.
struct TemporaryName
{
    explicit TemporaryName (int folder) : folderFd (folder) {}
    ~TemporaryName()
    {
        if (! name.empty())
            ::unlinkat (folderFd, name.c_str(), 0);
    }

    TemporaryName (const TemporaryName&) = delete;
    TemporaryName& operator= (const TemporaryName&) = delete;

    int folderFd;
    std::string name;
};

// Short, so that it fits beside a name of any valid length.
std::string randomName()
{
    static constexpr char chars[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::string name = ".tvl-";

    for (int i = 0; i < 8; ++i)
        name += chars[juce::Random::getSystemRandom().nextInt ((int) sizeof (chars) - 1)];

    return name;
}

// Tries fresh names while the one tried is taken.
template <typename Attempt>
bool underAFreshName (std::string& name, Attempt&& attempt)
{
    for (int tries = 0; tries < 100; ++tries)
    {
        auto candidate = randomName();

        if (attempt (candidate))
        {
            name = candidate;
            return true;
        }

        if (errno != EEXIST)
            return false;
    }

    return false;
}

// A path's folder and last name: "a/b" gives "a" and "b", "/b" gives "/" and "b",
// and "b" gives no folder (the one it is read in) and "b".
std::pair<std::string, std::string> splitPath (const std::string& path)
{
    const auto slash = path.rfind ('/');

    if (slash == std::string::npos)
        return { {}, path };

    return { slash == 0 ? "/" : path.substr (0, slash), path.substr (slash + 1) };
}

// The path that reaches what a descriptor has open, even one that only names it.
std::string pathOf (int fd)
{
    return "/proc/self/fd/" + std::to_string (fd);
}

bool sameFile (const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

bool hasSize (int fd, size_t size)
{
    struct stat info = {};
    return ::fstat (fd, &info) == 0 && info.st_size == (off_t) size;
}

// Bytes that a call of the listxattr() or getxattr() kind reads, asking for the size
// first; nullopt on an error.
template <typename Read>
std::optional<std::string> readSized (Read&& read)
{
    for (;;)
    {
        const auto size = read (nullptr, 0);

        if (size <= 0)
            return size == 0 ? std::optional<std::string> (std::string()) : std::nullopt;

        std::string bytes ((size_t) size, '\0');
        const auto got = read (bytes.data(), bytes.size());

        if (got >= 0)
        {
            bytes.resize ((size_t) got);
            return bytes;
        }

        // It grew meanwhile.
        if (errno != ERANGE)
            return {};
    }
}

// The names in a list of extended attributes; none where the filesystem has none.
std::optional<std::vector<std::string>> attributeNames (const std::optional<std::string>& list)
{
    if (! list)
        return errno == ENOTSUP ? std::optional<std::vector<std::string>> (std::vector<std::string>()) : std::nullopt;

    std::vector<std::string> names;

    for (size_t start = 0; start < list->size();)
    {
        const auto end = list->find ('\0', start);
        names.push_back (list->substr (start, end - start));
        start = end == std::string::npos ? list->size() : end + 1;
    }

    return names;
}

// Gives a new file the extended attributes of the file that descriptor `from` names,
// and no others: not an access control list it took from its folder's default one.
bool copyAttributes (int from, int to)
{
    const auto fromPath = pathOf (from);
    const auto names = attributeNames (readSized ([&] (char* list, size_t size)
                                                  { return ::listxattr (fromPath.c_str(), list, size); }));
    const auto present = attributeNames (readSized ([&] (char* list, size_t size)
                                                    { return ::flistxattr (to, list, size); }));

    if (! names || ! present)
        return false;

    for (const auto& name : *present)
        if (std::find (names->begin(), names->end(), name) == names->end() && ::fremovexattr (to, name.c_str()) != 0)
            return false;

    for (const auto& name : *names)
    {
        const auto value = readSized ([&] (char* bytes, size_t size)
                                      { return ::getxattr (fromPath.c_str(), name.c_str(), bytes, size); });

        if (! value || ::fsetxattr (to, name.c_str(), value->data(), value->size(), 0) != 0)
            return false;
    }

    return true;
}

bool readWhole (int fd, std::vector<char>& bytes)
{
    char block[4096];

    for (;;)
    {
        const auto got = ::pread (fd, block, sizeof (block), (off_t) bytes.size());

        if (got < 0 && errno == EINTR)
            continue;

        if (got <= 0)
            return got == 0;

        bytes.insert (bytes.end(), block, block + got);
    }
}

// A write is cut short at the file-size limit, and the old bytes could then not be
// put back either: a rewrite that would cross it is not begun.
bool withinSizeLimit (size_t size)
{
    rlimit limit {};
    return ::getrlimit (RLIMIT_FSIZE, &limit) == 0
        && (limit.rlim_cur == RLIM_INFINITY || size <= limit.rlim_cur);
}
} // namespace

//==============================================================================
// Where a save goes: a name in a folder, never a link, found so that the kernel
// applies all its rules for links (its protections, ".." after a link, the length of
// the path given).
struct ProgramFileWriter::Target
{
    FileDescriptor folder; // names the folder only (O_PATH)
    std::string name;
    FileDescriptor file; // the file the kernel opened for the path, named only; none for a new file
    struct stat info = {}; // that file's

    bool exists() const { return file.fd >= 0; }

    // False where the kernel opens nothing for the path, and where the path changed
    // while it was followed.
    bool resolve (const std::string& path)
    {
        file.reset (::open (path.c_str(), O_PATH | O_CLOEXEC));

        if (exists() ? ::fstat (file.fd, &info) != 0 : errno != ENOENT)
            return false;

        // The kernel opens each folder on the way; only a link that ends the path is read
        // here, to find the folder that holds what it names (a file not there yet, for one).
        const auto [folderPath, lastName] = splitPath (path);
        folder.reset (::open (folderPath.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
        name = lastName;

        const auto protection = LinkProtection::setting();
        const auto follower = LinkProtection::follower();

        for (int links = 0; folder.fd >= 0 && links <= 40; ++links) // the kernel's own limit
        {
            struct stat entry = {};

            if (name.empty() || name == "." || name == "..")
                return false;

            if (::fstatat (folder.fd, name.c_str(), &entry, AT_SYMLINK_NOFOLLOW) != 0)
                return errno == ENOENT && ! exists();

            if (! S_ISLNK (entry.st_mode))
                return exists() && sameFile (entry, info);

            struct stat folderInfo = {};

            if (::fstat (folder.fd, &folderInfo) != 0
                || ! LinkProtection::mayFollow (protection, follower, entry.st_uid, folderInfo.st_mode, folderInfo.st_uid))
                return false;

            char text[PATH_MAX];
            const auto length = ::readlinkat (folder.fd, name.c_str(), text, sizeof (text));

            if (length <= 0 || (size_t) length >= sizeof (text))
                return false;

            // The link's text is read from the folder the link lies in.
            const auto [linkFolder, linkName] = splitPath (std::string (text, (size_t) length));

            if (! linkFolder.empty())
                folder.reset (::openat (folder.fd, linkFolder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));

            name = linkName;
        }

        return false;
    }
};

//==============================================================================
ProgramFileWriter::Result ProgramFileWriter::write (const juce::File& file, const void* data, size_t size) const
{
    Target target;

    if (! target.resolve (file.getFullPathName().toStdString()))
        return Result::notWritten;

    if (target.exists())
    {
        const auto& old = target.info;

        // A rename would put a file where a pipe, socket or device was, and a rewrite
        // would hand them the bytes.
        if (! S_ISREG (old.st_mode))
            return Result::notWritten;

        // access() lets root write anything, but a file whose mode grants no write at all
        // was made read-only on purpose, and the rename would replace it regardless.
        if ((old.st_mode & 0222) == 0 || ::faccessat (target.folder.fd, target.name.c_str(), W_OK, 0) != 0)
            return Result::notWritten;

        // A replacement would split a second hard link off, and cannot be made in a
        // folder the user may not write.
        if (old.st_nlink > 1 || ::faccessat (target.folder.fd, ".", W_OK, 0) != 0)
            return rewriteInPlace (target, data, size);
    }

    switch (replace (target, data, size))
    {
        case Outcome::written:
            return Result::written;
        case Outcome::rewriteInstead:
            return rewriteInPlace (target, data, size);
        case Outcome::failed:
            break;
    }

    return Result::notWritten;
}

ProgramFileWriter::Outcome ProgramFileWriter::replace (const Target& target, const void* data, size_t size) const
{
    const auto* old = target.exists() ? &target.info : nullptr;
    const mode_t mode = old != nullptr ? (old->st_mode & 0777) : 0666;

    // One that can be synced: a descriptor that only names the folder cannot.
    const FileDescriptor folderFd (::openat (target.folder.fd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));

    if (folderFd.fd < 0)
        return Outcome::failed;

    TemporaryName temporary (folderFd.fd);
    FileDescriptor fd (openUnnamed (folderFd.fd, mode));

    // Only a filesystem without unnamed files needs a named one from the start.
    if (fd.fd < 0)
    {
        if (errno != EOPNOTSUPP && errno != EISDIR)
            return Outcome::failed;

        underAFreshName (temporary.name, [&] (const std::string& candidate)
                         {
                             fd.reset (::openat (folderFd.fd, candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode));
                             return fd.fd >= 0;
                         });

        if (fd.fd < 0)
            return Outcome::failed;
    }

    if (old != nullptr)
    {
        struct stat made = {};

        if (::fstat (fd.fd, &made) != 0)
            return Outcome::failed;

        // Only root may give a file away; anyone else's save keeps the file by
        // rewriting it, as it does where the filesystem refuses an attribute.
        if ((made.st_uid != old->st_uid || made.st_gid != old->st_gid)
            && ::fchown (fd.fd, old->st_uid, old->st_gid) != 0)
            return Outcome::rewriteInstead;

        if (! copyAttributes (target.file.fd, fd.fd))
            return Outcome::rewriteInstead;

        // After the owner, which clears some bits, and the access control list, which
        // sets the group's, and before any byte is in it.
        if (::fchmod (fd.fd, mode) != 0)
            return Outcome::failed;
    }

    if (! writeWhole (fd.fd, data, size))
        return Outcome::failed;

    if (temporary.name.empty())
    {
        const auto procPath = pathOf (fd.fd);
        const bool linked = underAFreshName (temporary.name, [&] (const std::string& candidate)
                                             {
                                                 return ::linkat (AT_FDCWD, procPath.c_str(), folderFd.fd, candidate.c_str(), AT_SYMLINK_FOLLOW) == 0
                                                        || (errno != EEXIST && ::linkat (fd.fd, "", folderFd.fd, candidate.c_str(), AT_EMPTY_PATH) == 0);
                                             });

        if (! linked)
            return Outcome::failed;
    }

    if (::renameat (folderFd.fd, temporary.name.c_str(), folderFd.fd, target.name.c_str()) != 0)
        return Outcome::failed;

    temporary.name.clear();

    // The rename itself reaches the disk only with its folder. Some filesystems
    // cannot sync a folder at all; that is no failure of this save.
    if (::fsync (folderFd.fd) != 0 && errno != EINVAL)
        return Outcome::failed;

    return Outcome::written;
}

ProgramFileWriter::Result ProgramFileWriter::rewriteInPlace (const Target& target, const void* data, size_t size) const
{
    // Opened without waiting for a pipe's other end, and written only if it is still the
    // regular file found: anything else would take the bytes elsewhere.
    const FileDescriptor fd (::openat (target.folder.fd, target.name.c_str(), O_RDWR | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC));
    struct stat opened = {};

    if (fd.fd < 0 || ::fstat (fd.fd, &opened) != 0 || ! S_ISREG (opened.st_mode) || ! sameFile (opened, target.info))
        return Result::notWritten;

    // What is put back if the rewrite fails.
    std::vector<char> old;

    if (! readWhole (fd.fd, old) || ! withinSizeLimit (std::max (size, old.size())))
        return Result::notWritten;

    if (writeWhole (fd.fd, data, size))
        return Result::written;

    return writeWhole (fd.fd, old.data(), old.size()) ? Result::notWritten : Result::damaged;
}

bool ProgramFileWriter::writeWhole (int fd, const void* data, size_t size) const
{
    // A write cut short by a size limit reports no error; only the size shows it.
    return writeBytes (fd, data, size)
        && ::ftruncate (fd, (off_t) size) == 0
        && syncToDisk (fd)
        && hasSize (fd, size);
}

bool ProgramFileWriter::writeBytes (int fd, const void* data, size_t size) const
{
    auto* bytes = static_cast<const char*> (data);
    off_t offset = 0;

    while (size > 0)
    {
        const auto written = ::pwrite (fd, bytes, size, offset);

        if (written < 0 && errno == EINTR)
            continue;

        if (written <= 0)
            return false;

        bytes += written;
        offset += written;
        size -= (size_t) written;
    }

    return true;
}

bool ProgramFileWriter::syncToDisk (int fd) const
{
    return ::fsync (fd) == 0;
}

int ProgramFileWriter::openUnnamed (int folderFd, mode_t mode) const
{
    return ::openat (folderFd, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
}

#include "app/ProgramFileWriter.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <optional>
#include <string>

namespace
{
struct FileDescriptor
{
    explicit FileDescriptor (int fdToOwn = -1) : fd (fdToOwn) {}
    ~FileDescriptor()
    {
        if (fd >= 0)
            ::close (fd);
    }

    FileDescriptor (const FileDescriptor&) = delete;
    FileDescriptor& operator= (const FileDescriptor&) = delete;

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

std::string folderOf (const std::string& path)
{
    const auto slash = path.rfind ('/');
    return slash == 0 ? "/" : path.substr (0, slash);
}

std::string nameOf (const std::string& path)
{
    return path.substr (path.rfind ('/') + 1);
}

std::optional<std::string> realPath (const std::string& path)
{
    char resolved[PATH_MAX];

    if (::realpath (path.c_str(), resolved) == nullptr)
        return {};

    return std::string (resolved);
}

// The file the kernel would open or create for an absolute path. A link's text is
// read against the folder the link really lies in: the path may have reached that
// folder through other links, and a ".." in the text leaves the real folder.
std::optional<std::string> resolveTarget (std::string path)
{
    for (int hops = 0; hops <= 40; ++hops) // the kernel's own limit
    {
        if (auto real = realPath (path))
            return real;

        if (errno != ENOENT)
            return {};

        // Nothing is there yet: a new file, or a link to one.
        const auto folder = realPath (folderOf (path));
        const auto name = nameOf (path);

        if (! folder || name.empty() || name == "." || name == "..")
            return {};

        const auto candidate = (*folder == "/" ? std::string() : *folder) + "/" + name;
        struct stat info = {};

        if (::lstat (candidate.c_str(), &info) != 0)
            return errno == ENOENT ? std::optional<std::string> (candidate) : std::nullopt;

        if (! S_ISLNK (info.st_mode))
            return {};

        char text[PATH_MAX];
        const auto length = ::readlink (candidate.c_str(), text, sizeof (text));

        if (length <= 0 || (size_t) length >= sizeof (text))
            return {};

        const std::string linkText (text, (size_t) length);
        path = linkText[0] == '/' ? linkText : *folder + "/" + linkText;
    }

    errno = ELOOP;
    return {};
}

bool hasSize (int fd, size_t size)
{
    struct stat info = {};
    return ::fstat (fd, &info) == 0 && info.st_size == (off_t) size;
}
} // namespace

bool ProgramFileWriter::write (const juce::File& file, const void* data, size_t size) const
{
    const auto target = resolveTarget (file.getFullPathName().toStdString());

    if (! target)
        return false;

    struct stat old = {};
    const bool replacing = ::stat (target->c_str(), &old) == 0;

    if (! replacing && errno != ENOENT)
        return false;

    // access() lets root write anything, but a file whose mode grants no write at all
    // was made read-only on purpose, and the rename would replace it regardless.
    if (replacing && ((old.st_mode & 0222) == 0 || ::access (target->c_str(), W_OK) != 0))
        return false;

    const auto folder = folderOf (*target);

    // A replacement would split a second hard link off, and cannot be made in a
    // folder the user may not write.
    if (replacing && (old.st_nlink > 1 || ::access (folder.c_str(), W_OK) != 0))
        return rewriteInPlace (*target, old, data, size);

    const FileDescriptor folderFd (::open (folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));

    if (folderFd.fd < 0)
        return false;

    switch (replace (folderFd.fd, nameOf (*target), replacing ? &old : nullptr, data, size))
    {
        case Outcome::written:
            return true;
        case Outcome::ownerNotKept:
            return rewriteInPlace (*target, old, data, size);
        case Outcome::failed:
            break;
    }

    return false;
}

ProgramFileWriter::Outcome ProgramFileWriter::replace (int folderFd, const std::string& name, const struct stat* old, const void* data, size_t size) const
{
    const mode_t mode = old != nullptr ? (old->st_mode & 0777) : 0666;
    TemporaryName temporary (folderFd);
    FileDescriptor fd (openUnnamed (folderFd, mode));

    // Only a filesystem without unnamed files needs a named one from the start.
    if (fd.fd < 0)
    {
        if (errno != EOPNOTSUPP && errno != EISDIR)
            return Outcome::failed;

        underAFreshName (temporary.name, [&] (const std::string& candidate)
                         {
                             fd.fd = ::openat (folderFd, candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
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
        // rewriting it.
        if ((made.st_uid != old->st_uid || made.st_gid != old->st_gid)
            && ::fchown (fd.fd, old->st_uid, old->st_gid) != 0)
            return Outcome::ownerNotKept;

        // After the owner, which clears some bits, and before any byte is in it.
        if (::fchmod (fd.fd, mode) != 0)
            return Outcome::failed;
    }

    if (! writeWhole (fd.fd, data, size))
        return Outcome::failed;

    if (temporary.name.empty())
    {
        const auto procPath = "/proc/self/fd/" + std::to_string (fd.fd);
        const bool linked = underAFreshName (temporary.name, [&] (const std::string& candidate)
                                             {
                                                 return ::linkat (AT_FDCWD, procPath.c_str(), folderFd, candidate.c_str(), AT_SYMLINK_FOLLOW) == 0
                                                        || (errno != EEXIST && ::linkat (fd.fd, "", folderFd, candidate.c_str(), AT_EMPTY_PATH) == 0);
                                             });

        if (! linked)
            return Outcome::failed;
    }

    if (::renameat (folderFd, temporary.name.c_str(), folderFd, name.c_str()) != 0)
        return Outcome::failed;

    temporary.name.clear();

    // The rename itself reaches the disk only with its folder. Some filesystems
    // cannot sync a folder at all; that is no failure of this save.
    if (::fsync (folderFd) != 0 && errno != EINVAL)
        return Outcome::failed;

    return Outcome::written;
}

bool ProgramFileWriter::rewriteInPlace (const std::string& path, const struct stat& old, const void* data, size_t size) const
{
    // Anything but a plain file would take the bytes elsewhere, or wait for a reader.
    if (! S_ISREG (old.st_mode))
        return false;

    const FileDescriptor fd (::open (path.c_str(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC));

    // A program file is no larger than the one it replaces, so a full disk cannot stop
    // this; only a fault can, and then the caller says so.
    return fd.fd >= 0 && writeWhole (fd.fd, data, size);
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

    while (size > 0)
    {
        const auto written = ::write (fd, bytes, size);

        if (written < 0 && errno == EINTR)
            continue;

        if (written <= 0)
            return false;

        bytes += written;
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

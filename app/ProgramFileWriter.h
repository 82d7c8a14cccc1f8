#pragma once

#include <juce_core/juce_core.h>

#include <sys/stat.h>

// Writes a program file so that a save that fails costs nothing, to the file the
// kernel would open for the path (links followed from the folders they really lie
// in, not by their text).
//
// Normally the bytes go to a temporary file beside the target that has no name
// until it is whole, reach the disk and are checked there, and only then replace
// the target in one rename; the new file keeps the old one's mode, owner and group.
// Where that cannot be done, or would change what the file is (a folder the user may
// not write, a second hard link, an owner that cannot be kept), the file is rewritten
// in place instead.
class ProgramFileWriter
{
public:
    virtual ~ProgramFileWriter() = default;

    // True once the file holds exactly these bytes. False when they could not be
    // written or the file may not be written (its mode grants no write, also to
    // root); no temporary file is then left.
    bool write (const juce::File& file, const void* data, size_t size) const;

protected:
    // The steps that meet the disk; tests make them fail as a full disk or a
    // filesystem without unnamed files would, or look at the folder meanwhile.
    virtual bool writeBytes (int fd, const void* data, size_t size) const;
    virtual bool syncToDisk (int fd) const;
    virtual int openUnnamed (int folderFd, mode_t mode) const;

private:
    enum class Outcome
    {
        written,
        failed,
        ownerNotKept
    };

    Outcome replace (int folderFd, const std::string& name, const struct stat* old, const void* data, size_t size) const;
    bool rewriteInPlace (const std::string& path, const struct stat& old, const void* data, size_t size) const;
    bool writeWhole (int fd, const void* data, size_t size) const;
};

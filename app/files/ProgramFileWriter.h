#pragma once

#include <juce_core/juce_core.h>

#include <sys/stat.h>

// Writes a program file so that a save that fails costs nothing, to the file the
// kernel opens for the path (the kernel resolves it, with every rule it applies to
// links), and only to a regular file: a pipe, socket or device is left alone.
//
// Normally the bytes go to a temporary file beside the target that has no name
// until it is whole, reach the disk and are checked there, and only then replace
// the target in one rename; the new file keeps the old one's mode, owner, group and
// extended attributes (its access control list among them). Where that cannot be
// done, or would change what the file is (a folder the user may not write, a second
// hard link, an owner or attribute that cannot be kept), the file is rewritten in
// place instead, and put back as it was if that fails.
class ProgramFileWriter
{
public:
    enum class Result
    {
        written, // the file holds exactly these bytes
        notWritten, // the file is as it was, and no temporary file is left
        damaged // a rewrite in place failed and the old bytes could not be put back
    };

    virtual ~ProgramFileWriter() = default;

    // A file whose mode grants no write is not written, also by root. Virtual so that
    // a test's writer can tell one save from the next.
    virtual Result write (const juce::File& file, const void* data, size_t size) const;

protected:
    // The steps that meet the disk; tests make them fail as a full disk or a
    // filesystem without unnamed files would, or look at the folder meanwhile.
    // writeBytes writes from the start of the file.
    virtual bool writeBytes (int fd, const void* data, size_t size) const;
    virtual bool syncToDisk (int fd) const;
    virtual int openUnnamed (int folderFd, mode_t mode) const;

private:
    struct Target;

    enum class Outcome
    {
        written,
        failed,
        rewriteInstead
    };

    Outcome replace (const Target& target, const void* data, size_t size) const;
    Result rewriteInPlace (const Target& target, const void* data, size_t size) const;
    bool writeWhole (int fd, const void* data, size_t size) const;
};

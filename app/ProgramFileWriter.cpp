#include "app/ProgramFileWriter.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

namespace
{
// The file at the end of a chain of links; none for a chain that goes round.
juce::File followLinks (juce::File file)
{
    for (int hops = 0; hops < 40; ++hops) // the kernel's own limit
    {
        if (! file.isSymbolicLink())
            return file;

        file = file.getLinkedTarget();
    }

    return {};
}
} // namespace

bool ProgramFileWriter::write (const juce::File& file, const void* data, size_t size) const
{
    const auto target = followLinks (file);

    if (target == juce::File())
        return false;

    const auto targetPath = target.getFullPathName();
    struct stat old = {};
    const bool replacing = ::stat (targetPath.toRawUTF8(), &old) == 0;

    // access() lets root write anything, but a file whose mode grants no write at all
    // was made read-only on purpose, and the rename would replace it regardless.
    if (replacing && ((old.st_mode & 0222) == 0 || ::access (targetPath.toRawUTF8(), W_OK) != 0))
        return false;

    // Removes the temporary file on every way out but the rename.
    juce::TemporaryFile temporary (target, juce::TemporaryFile::useHiddenFile);
    const auto temporaryPath = temporary.getFile().getFullPathName();

    {
        juce::FileOutputStream stream (temporary.getFile());

        if (! stream.openedOk())
            return false;

        // Before any byte is in it, so that a private file's contents never lie open.
        if (replacing && ::chmod (temporaryPath.toRawUTF8(), old.st_mode & 0777) != 0)
            return false;

        if (! writeBytes (stream, data, size) || ! flushToDisk (stream))
            return false;
    }

    // A write cut short by a size limit reports no error; only the size shows it.
    if (temporary.getFile().getSize() != (juce::int64) size)
        return false;

    return std::rename (temporaryPath.toRawUTF8(), targetPath.toRawUTF8()) == 0;
}

bool ProgramFileWriter::writeBytes (juce::FileOutputStream& stream, const void* data, size_t size) const
{
    return stream.write (data, size);
}

bool ProgramFileWriter::flushToDisk (juce::FileOutputStream& stream) const
{
    // The stream writes its buffer here, and fsyncs: a full disk shows in the status.
    stream.flush();
    return stream.getStatus().wasOk();
}

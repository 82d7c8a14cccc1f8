#pragma once

#include <juce_core/juce_core.h>

// Writes a program file so that a save that fails costs nothing: the bytes go to a
// temporary file beside the target, reach the disk and are checked there, and only
// then replace the target in one rename. A symbolic link is written through, to the
// file it names, and the new file keeps the old one's permission bits.
class ProgramFileWriter
{
public:
    virtual ~ProgramFileWriter() = default;

    // True once the file holds exactly these bytes. False when they could not be
    // written or the file may not be written (its mode grants no write, also to
    // root); the file is then as it was, and no temporary file is left.
    bool write (const juce::File& file, const void* data, size_t size) const;

protected:
    // The two steps that meet the disk; tests make them fail as a full disk would.
    virtual bool writeBytes (juce::FileOutputStream& stream, const void* data, size_t size) const;
    virtual bool flushToDisk (juce::FileOutputStream& stream) const;
};

#pragma once

#include <juce_core/juce_core.h>

namespace CommandLine
{
// True when a command line names program files to load rather than being empty
// or starting with an option.
bool namesFiles (const juce::String& commandLine);

// The program files a command line names, in order. The command line is the
// framework's: arguments joined by blanks, those with a blank in double quotes. A
// text that as a whole names an existing file, as given or without its quotes, is
// that one file. Relative paths are taken from the working directory.
juce::Array<juce::File> files (const juce::String& commandLine,
                               const juce::File& workingDirectory = juce::File::getCurrentWorkingDirectory());
} // namespace CommandLine

/*
 * Decides whether a command line names files and turns it into a list, trying the text as one name
 * first and splitting it only when that fails.
 */
#include "app/CommandLine.h"

namespace CommandLine
{
bool namesFiles (const juce::String& commandLine)
{
    auto trimmed = commandLine.trim();
    return trimmed.isNotEmpty() && ! trimmed.startsWithChar ('-');
}

juce::Array<juce::File> files (const juce::String& commandLine, const juce::File& workingDirectory)
{
    auto resolve = [&workingDirectory] (const juce::String& path)
    { return workingDirectory.getChildFile (path); };

    // A name may hold quotes and blanks of its own: the text as given comes first.
    if (commandLine.isNotEmpty() && resolve (commandLine).existsAsFile())
        return { resolve (commandLine) };

    auto whole = commandLine.trim().unquoted();

    if (whole.isEmpty())
        return {};

    if (resolve (whole).existsAsFile())
        return { resolve (whole) };

    juce::StringArray tokens;
    // Blanks inside quotes do not split, and the quotes stay on the token until unquoted() drops
    // them: a.tvl "b c.tvl" gives a.tvl and b c.tvl. Existence is not checked here.
    tokens.addTokens (commandLine, " \t", "\"");

    juce::Array<juce::File> result;

    for (auto& token : tokens)
    {
        auto path = token.unquoted();

        if (path.isNotEmpty())
            result.add (resolve (path));
    }

    return result;
}
} // namespace CommandLine

#include "app/controllers/ScaleTables.h"

#include <array>

namespace
{
using Degrees = std::array<juce::uint8, 7>;

// Semitones of degrees 1..7 above the start note, in code order from major on.
constexpr std::array<Degrees, 9> sevenNoteRows { {
    { 0, 2, 4, 5, 7, 9, 11 }, // major
    { 0, 2, 3, 5, 7, 8, 10 }, // minor
    { 0, 1, 3, 5, 7, 8, 10 }, // phrygian
    { 0, 2, 3, 5, 7, 9, 11 }, // melodic minor
    { 0, 2, 3, 5, 7, 8, 11 }, // harmonic minor
    { 0, 2, 4, 5, 7, 9, 10 }, // mixolydian
    { 0, 2, 4, 6, 7, 9, 11 }, // lydian
    { 0, 2, 3, 5, 7, 9, 10 }, // dorian
    { 0, 1, 3, 5, 6, 8, 10 }, // locrian
} };

constexpr std::array<int, 12> chromaticUpOffsets { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11 };
constexpr std::array<int, 12> chromaticDownOffsets { 0, -1, -2, -3, -4, -5, -6, -7, -8, -9, -10, -11 };

// Scale code of each combo item id 1..11.
constexpr std::array<ScaleCode, 11> codeOfComboId { ScaleCode::chromaticUp, ScaleCode::chromaticDown, ScaleCode::major, ScaleCode::minor, ScaleCode::harmonicMinor, ScaleCode::melodicMinor, ScaleCode::dorian, ScaleCode::phrygian, ScaleCode::lydian, ScaleCode::mixolydian, ScaleCode::locrian };

constexpr int firstSevenNoteCode = (int) ScaleCode::major;
constexpr int lastCode = (int) ScaleCode::locrian;

juce::uint8 wrap (int note)
{
    // Conversion to an unsigned type is modulo 256.
    return static_cast<juce::uint8> (note);
}
} // namespace

juce::uint8 scaleNote (juce::uint8 start, juce::uint8 index, int code)
{
    if (code < 0 || code > lastCode)
        return start;

    // Whole octaves first, so that an index past the table's end never reads
    // beyond it.
    if (code == (int) ScaleCode::chromaticUp)
        return wrap (start + 12 * (index / 12) + chromaticUpOffsets[(size_t) (index % 12)]);

    if (code == (int) ScaleCode::chromaticDown)
        return wrap (start - 12 * (index / 12) + chromaticDownOffsets[(size_t) (index % 12)]);

    const auto& row = sevenNoteRows[(size_t) (code - firstSevenNoteCode)];
    return wrap (start + 12 * (index / 7) + row[(size_t) (index % 7)]);
}

ScaleCode scaleCodeForComboId (int comboId)
{
    if (comboId < 1 || comboId > (int) codeOfComboId.size())
        return ScaleCode::locrian;

    return codeOfComboId[(size_t) (comboId - 1)];
}

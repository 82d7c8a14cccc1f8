#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

// The System Exclusive messages exchanged with the controller and the program file.
//
// Request program: 47 00 26 66 00 01 slot (7 data bytes).
// Send program:    47 00 26 64 00 6D slot, then the 108 payload bytes (115 data bytes).
// Program dump:    as send program, with command 67; the controller's answer.
// Program file:    F0, the send-program data bytes for RAM, F7 (117 bytes).
//
// Data bytes 4 and 5 count the bytes that follow them, as two 7-bit halves.

constexpr juce::uint8 sysExManufacturerId = 0x47;
constexpr juce::uint8 sysExDeviceId = 0x00;
constexpr juce::uint8 sysExModelId = 0x26;

// The command in data byte 3.
struct SysExCommand
{
    enum Id : juce::uint8
    {
        sendProgram = 0x64,
        requestProgram = 0x66,
        programDump = 0x67
    };
};

constexpr int programMessageSize = 115; // data bytes of a send-program message or a dump
constexpr int requestMessageSize = 7; // data bytes of a request-program message
constexpr int programValueCount = 108; // payload bytes, and entries of a program values array
constexpr int programFileSize = 117; // bytes of a program file

// Data byte 3 of a System Exclusive message of at least 7 data bytes whose bytes 0
// and 2 are the manufacturer and model ids; 0 for any other message.
juce::uint8 getSysExCommand (const juce::MidiMessage& message);

// The program values array of a message of exactly 115 data bytes, whose header is
// not looked at (the caller has checked the command). Throws midiFormatException
// for any other size or for a payload byte out of range.
juce::Array<int> parseProgramDump (const juce::MidiMessage& message);

// The program values array of a program file of exactly 117 bytes. Only the payload
// at offsets 8..115 is read; the bytes around it may be anything. Throws
// fileFormatException for any other size, a file that cannot be opened or read in
// full, or a payload byte out of range.
juce::Array<int> readProgramFile (const juce::File& file);

// The part of readProgramFile that follows opening the file: decodes the payload
// of a program file from a stream that holds the whole file. A stream that ends or
// fails before the last payload byte gives fileFormatException, like a bad byte.
juce::Array<int> readProgramStream (juce::InputStream& stream);

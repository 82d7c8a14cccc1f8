#pragma once

#include <exception>

// A program file was rejected.
class fileFormatException : public std::exception
{
public:
    const char* what() const noexcept override { return "Bad File Format"; }
};

// A program dump, or a program values array, was rejected.
class midiFormatException : public std::exception
{
public:
    const char* what() const noexcept override { return "MIDI Sysex Format Error"; }
};

// A request that got no answer. Nothing raises it; the request handler catches it.
class midiTimeOutException : public std::exception
{
};

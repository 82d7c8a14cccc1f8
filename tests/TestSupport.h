#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace tavlo::test
{
// Runs the message loop for about `ms` milliseconds, delivering asynchronous
// combo-box notifications, posted messages and timers.
inline void pump (int ms = 20)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (ms);
}

// True when an X display can be reached; tests that need real windows skip otherwise.
inline bool haveDisplay()
{
    return juce::SystemStats::getEnvironmentVariable ("DISPLAY", {}).isNotEmpty();
}
} // namespace tavlo::test

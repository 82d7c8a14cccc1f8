#include "app/WindowPlacement.h"

WindowPlacement::~WindowPlacement()
{
    stopTimer();
}

void WindowPlacement::centreWithSize (juce::Component& window, int width, int height)
{
    stopTimer();

    // A frame known now is allowed for. One learned while the window moves is not:
    // JUCE moves a window by the frame it knew before.
    auto* peer = window.getPeer();
    const bool frameKnown = peer != nullptr && peer->getFrameSizeIfPresent();

    window.centreWithSize (width, height);

    if (peer == nullptr || frameKnown)
        return;

    watched = &window;
    placed = window.getBounds();
    giveUpAt = juce::Time::getMillisecondCounter() + 3000;
    startTimer (20);
}

void WindowPlacement::timerCallback()
{
    auto* peer = watched != nullptr ? watched->getPeer() : nullptr;

    if (peer == nullptr || juce::Time::getMillisecondCounter() > giveUpAt)
    {
        stopTimer();
        return;
    }

    const auto frame = peer->getFrameSizeIfPresent();

    if (! frame)
        return;

    // Placed while its frame was unknown, the window had its frame put where its
    // client area belongs. On the way there it may stand elsewhere for a while (where
    // it was first mapped), and it reads as placed until JUCE hears from the server.
    if (watched->getBounds() == placed.translated ((*frame).getLeft(), (*frame).getTop()))
    {
        stopTimer();
        watched->setBounds (placed);
    }
}

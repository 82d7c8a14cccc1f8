#pragma once

#include <juce_events/juce_events.h>

#include <atomic>
#include <functional>
#include <memory>

// Carries the program values of received dumps from the MIDI input thread to the
// message thread, but only while some editor window waits for a program: the
// windows' controllers keep the count of waiting windows on the message thread,
// and the MIDI callback posts nothing while it is zero. At most maxPending
// deliveries wait in the message queue; a dump that finds them all taken is
// dropped, since the waiting windows take the first delivery to run anyway.
//
// Always made with std::make_shared: the window manager, its windows' controllers
// and every delivery on its way share it, so a delivery never outlives what it uses.
class DumpDelivery : public std::enable_shared_from_this<DumpDelivery>
{
public:
    using Receiver = std::function<void (const juce::Array<int>& values)>;

    static constexpr int maxPending = 4;

    // Message thread: who is handed the values when a delivery runs; none drops them.
    void setReceiver (Receiver newReceiver);

    // Message thread, at the one place a window's awaiting flag changes.
    void waitStarted();
    void waitEnded();

    // Any thread.
    int getNumWaiting() const;
    int getNumPending() const;

    // The message that carries the values to the receiver. It holds one of the
    // pending places until it is deleted, whether it ran or not (JUCE deletes
    // messages unrun when it cannot post them or shuts down). Null while no window
    // waits or all places are taken.
    juce::MessageManager::MessageBase::Ptr prepare (const juce::Array<int>& values);

    // MIDI input thread: prepares and posts; false when nothing was posted. Never
    // waits for the message thread.
    bool post (const juce::Array<int>& values);

private:
    class Delivery;

    Receiver receiver;
    std::atomic<int> waiting { 0 };
    std::atomic<int> pending { 0 };
};

/*
 * Values handed to prepare() or post() travel in a message that holds a shared pointer back to the
 * object, takes its place in pending before it is made and gives it back when destroyed.
 */
#include "app/midi/DumpDelivery.h"

class DumpDelivery::Delivery : public juce::CallbackMessage
{
public:
    Delivery (std::shared_ptr<DumpDelivery> d, const juce::Array<int>& v)
        : delivery (std::move (d)), values (v) {}

    ~Delivery() override { --delivery->pending; }

    void messageCallback() override
    {
        if (delivery->receiver)
            delivery->receiver (values);
    }

private:
    std::shared_ptr<DumpDelivery> delivery;
    juce::Array<int> values;
};

void DumpDelivery::setReceiver (Receiver newReceiver)
{
    receiver = std::move (newReceiver);
}

void DumpDelivery::waitStarted()
{
    ++waiting;
}

void DumpDelivery::waitEnded()
{
    jassert (waiting > 0);
    --waiting;
}

int DumpDelivery::getNumWaiting() const
{
    return waiting;
}

int DumpDelivery::getNumPending() const
{
    return pending;
}

juce::MessageManager::MessageBase::Ptr DumpDelivery::prepare (const juce::Array<int>& values)
{
    if (waiting == 0)
        return nullptr;

    // A failed exchange loads the current count into taken, so the limit is tested again: of two
    // threads that both read 3, one gets the place, and the other, now reading 4, gets nullptr.
    for (auto taken = pending.load(); taken < maxPending;)
        if (pending.compare_exchange_weak (taken, taken + 1))
            return new Delivery (shared_from_this(), values);

    return nullptr;
}

bool DumpDelivery::post (const juce::Array<int>& values)
{
    auto delivery = prepare (values);
    return delivery != nullptr && delivery->post();
}

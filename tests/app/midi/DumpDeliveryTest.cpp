#include "app/midi/DumpDelivery.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
using Message = juce::MessageManager::MessageBase::Ptr;

juce::Array<int> valuesMarked (int mark)
{
    return { mark, mark + 1 };
}
} // namespace

// A place is given back when its message is deleted, so that a delivery JUCE drops
// unrun (it cannot post, or it shuts down) cannot keep later dumps out for good.
TEST (DumpDelivery, HoldsAFewDeliveriesAtMostAndEachGivesItsPlaceBackRunOrNot)
{
    auto delivery = std::make_shared<DumpDelivery>();
    std::vector<juce::Array<int>> received;
    delivery->setReceiver ([&received] (const juce::Array<int>& values)
                           { received.push_back (values); });

    EXPECT_EQ (delivery->prepare (valuesMarked (0)), nullptr) << "no window waits";

    delivery->waitStarted();
    std::vector<Message> queued;

    for (int i = 0; i < DumpDelivery::maxPending; ++i)
    {
        queued.push_back (delivery->prepare (valuesMarked (i)));
        ASSERT_NE (queued.back(), nullptr) << i;
    }

    EXPECT_EQ (delivery->prepare (valuesMarked (99)), nullptr) << "every place is taken";
    EXPECT_EQ (delivery->getNumPending(), DumpDelivery::maxPending);

    queued[1] = nullptr; // dropped unrun
    EXPECT_EQ (delivery->getNumPending(), DumpDelivery::maxPending - 1);
    EXPECT_TRUE (received.empty());

    queued[0]->messageCallback();
    queued[0] = nullptr;
    EXPECT_EQ (delivery->getNumPending(), DumpDelivery::maxPending - 2);
    ASSERT_EQ (received.size(), 1u);
    EXPECT_EQ (received[0], valuesMarked (0));

    EXPECT_NE (delivery->prepare (valuesMarked (5)), nullptr) << "a place was free again";
    queued.clear();
    EXPECT_EQ (delivery->getNumPending(), 0);

    delivery->waitEnded();
    EXPECT_EQ (delivery->prepare (valuesMarked (6)), nullptr) << "no window waits any more";
}

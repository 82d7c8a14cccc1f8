/*
 * Checks that a newly built number box holds zero.
 */
#include "views/NumberBox.h"

#include <gtest/gtest.h>

TEST (NumberBoxSmoke, StartsAtZero)
{
    NumberBox box ("x");
    EXPECT_EQ (box.getValue(), 0.0);
}

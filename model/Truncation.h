#pragma once

#include <cmath>
#include <limits>

// A double truncated toward zero, as the model stores values handed over as double.
// A value beyond int's range saturates and NaN gives 0, where a plain cast would be
// undefined.
inline int truncateTowardZero (double value) noexcept
{
    if (std::isnan (value))
        return 0;

    if (value >= static_cast<double> (std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();

    if (value <= static_cast<double> (std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();

    return static_cast<int> (value);
}

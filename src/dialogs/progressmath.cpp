// SPDX-License-Identifier: MIT
#include "dialogs/progressmath.h"

#include <cmath>

int gaugePercent(long long progress, long long maximum)
{
    if (maximum <= 0)
        return 0;
    return static_cast<int>(100 * progress / maximum);
}

int scaleForDpi(int designPixels, double logicalDpi)
{
    // nearbyint follows the default rounding mode: to nearest, ties to even.
    return static_cast<int>(std::nearbyint(designPixels * logicalDpi / 96.0));
}

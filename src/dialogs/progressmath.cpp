// SPDX-License-Identifier: MIT
#include "dialogs/progressmath.h"

#include <cmath>

int GaugePercent(long long progress, long long maximum)
{
    if (maximum <= 0)
        return 0;
    return static_cast<int>(100 * progress / maximum);
}

int ScaleForDpi(int designPixels, double logicalDpi)
{
    // nearbyint follows the default rounding mode: to nearest, ties to even.
    return static_cast<int>(std::nearbyint(designPixels * logicalDpi / 96.0));
}

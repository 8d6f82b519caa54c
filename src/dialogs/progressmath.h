// SPDX-License-Identifier: MIT
#pragma once

// The counts behind the progress window: the remaining counter may fall below 0 when a
// caller steps more often than it announced, the gauge stops at its maximum.
struct ProgressCounter
{
    long long remaining = 0;
    long long progress = 0;
    long long maximum = 0;

    void start(long long count)
    {
        remaining = count;
        progress = 0;
        maximum = count < 0 ? 0 : count;
    }
    void step()
    {
        --remaining;
        if (progress < maximum)
            ++progress;
    }
};

// 100 x progress / maximum, truncated; 0 when the maximum is 0.
int gaugePercent(long long progress, long long maximum);

// The window's side for a design size at the screen's logical dpi: design x dpi / 96,
// rounded to nearest with ties to even.
int scaleForDpi(int designPixels, double logicalDpi);

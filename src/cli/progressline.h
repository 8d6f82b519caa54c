// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

#include <QString>

// One line of a terminal that shows how far a run has got:
// "merging [########------------]  480/1200  40%  0:12 left". The time left is extrapolated
// from the time so far once a twentieth is done, "--:--" before.
QString progressLine(const QString &what, std::int64_t done, std::int64_t total, double fraction,
                     double secondsSoFar, int barWidth = 24);

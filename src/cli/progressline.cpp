// SPDX-License-Identifier: MIT
#include "cli/progressline.h"

#include <algorithm>
#include <cmath>

namespace {

// Whole seconds as "m:ss", or "h:mm:ss" from an hour on.
QString clock(double seconds)
{
    // Rounds up, so 0.2 s shows as 0:01 and a negative time as 0:00; 3725 s gives 1:02:05.
    const auto s = std::int64_t(std::ceil(std::max(0.0, seconds)));
    const auto hours = s / 3600;
    const auto minutes = s / 60 % 60;
    const QString tail = QStringLiteral("%1").arg(s % 60, 2, 10, QLatin1Char('0'));
    if (hours > 0)
        return QStringLiteral("%1:%2:%3")
            .arg(hours)
            .arg(minutes, 2, 10, QLatin1Char('0'))
            .arg(tail);
    return QStringLiteral("%1:%2").arg(minutes).arg(tail);
}

} // namespace

QString progressLine(const QString &what, std::int64_t done, std::int64_t total, double fraction,
                     double secondsSoFar, int barWidth)
{
    // Clamping keeps filled within 0..barWidth, so the count of "-" is never negative.
    fraction = std::clamp(fraction, 0.0, 1.0);
    const int filled = int(std::floor(fraction * barWidth));
    const QString bar =
        QString(filled, QLatin1Char('#')) + QString(barWidth - filled, QLatin1Char('-'));
    const QString count = QStringLiteral("%1/%2").arg(done).arg(total);
    // The time left assumes a steady rate: 12 s at 0.4 gives 12 × 0.6 / 0.4 = 18 s, shown as 0:18.
    const QString left = fraction >= 0.05 ? clock(secondsSoFar * (1.0 - fraction) / fraction) +
                                                QStringLiteral(" left")
                                          : QStringLiteral("--:-- left");
    return QStringLiteral("%1 [%2] %3 %4% %5")
        .arg(what, bar, count)
        .arg(int(std::floor(fraction * 100)), 3)
        .arg(left);
}

// SPDX-License-Identifier: MIT
#include "tools/calcconversion.h"

#include <cmath>

#include "core/extendedfloat.h"
#include "core/language.h"
#include "core/numparse.h"

std::optional<double> readDecimal(const QString &text, const QLocale &locale)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    bool ok = false;
    double value = 0;
    // Example with a German locale: "1.500" holds no comma, so it reads as 1.5 in the C locale
    // rather than 1500 with grouping, while "1,5" reads as 1.5 in the locale.
    if (locale.decimalPoint() != QLatin1String(".") && !trimmed.contains(locale.decimalPoint()) &&
        trimmed.contains(u'.')) {
        value = QLocale::c().toDouble(trimmed, &ok);
    } else {
        value = locale.toDouble(trimmed, &ok);
        // Text the locale rejects gets a second try with "." as the decimal point.
        if (!ok)
            value = QLocale::c().toDouble(trimmed, &ok);
    }
    // Infinite or NaN values count as no number.
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<QString> convertLength(CalcMode mode, const QString &sizeText, const QString &dpiText,
                                     const QLocale &locale)
{
    const auto d = static_cast<float>(readDecimal(dpiText, locale).value_or(1.0));
    const auto s = static_cast<float>(readDecimal(sizeText, locale).value_or(0.0));
    if (d == 0.0f)
        return std::nullopt;

    // A length past the float range is infinite; infinities come out alike in any precision.
    if (!std::isfinite(s) || !std::isfinite(d)) {
        if (mode == CalcMode::PixelToCm)
            return formatNumber(std::nearbyint(2.54 * s / d / 0.01) * 0.01, 2, locale);
        return QLocale(locale).toString(std::nearbyint(double(d) * s / 2.54), 'g', 15);
    }
    // 2.54 and 0.01 as the x87 unit held them; every step rounds to 64 significand bits.
    static const ExtendedFloat CmPerInch = ExtendedFloat::fromRatio(254, 100);
    static const ExtendedFloat Hundredth = ExtendedFloat::fromDouble(0.01);
    const auto size = ExtendedFloat::fromDouble(s);
    const auto dpi = ExtendedFloat::fromDouble(d);
    if (mode == CalcMode::PixelToCm) {
        // Example: 100 pixels at 96 dpi give 2.6458…, that is 264.58 hundredths, rounded to 265
        // and shown as 2.65.
        const double x = (CmPerInch * size / dpi).toDouble();
        // x is rounded to a double first and then widened again, so the hundredths are counted
        // from the double result.
        const ExtendedFloat steps = (ExtendedFloat::fromDouble(x) / Hundredth).roundedToInteger();
        return formatNumber((steps * Hundredth).toDouble(), 2, locale);
    }
    const double x = (dpi * size / CmPerInch).toDouble();
    const double rounded = std::nearbyint(x);
    QLocale plain = locale;
    // Example: 96 dpi and 100 cm give 3779.5…, rounded to 3780 and shown as "3780" with no
    // separator. With 15 digits, 'g' prints whole numbers below 10^15 without an exponent.
    plain.setNumberOptions(QLocale::OmitGroupSeparator);
    return plain.toString(rounded, 'g', 15);
}

int dpiToStore(const QString &dpiText)
{
    return parseInteger(dpiText).value_or(1);
}

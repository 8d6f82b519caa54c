// SPDX-License-Identifier: MIT
#include "windows/calcconversion.h"

#include <cmath>

#include "core/language.h"
#include "core/numparse.h"

namespace {
// Kept as long double, so the conversions multiply and divide in extended precision before
// narrowing to double.
constexpr long double CmPerInch = 2.54L;
}

std::optional<double> ReadDecimal(const QString &text, const QLocale &locale)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    bool ok = false;
    double value = 0;
    // When the locale's decimal point is not "." and the text holds no such point but does hold
    // ".", the text is read with the C locale; for example, "2.5" typed under a comma locale reads
    // as 2.5.
    if (locale.decimalPoint() != QLatin1String(".") && !trimmed.contains(locale.decimalPoint()) &&
        trimmed.contains(u'.')) {
        value = QLocale::c().toDouble(trimmed, &ok);
    } else {
        value = locale.toDouble(trimmed, &ok);
        // Text the locale cannot read gets a second try with the C locale.
        if (!ok)
            value = QLocale::c().toDouble(trimmed, &ok);
    }
    // Unreadable, infinite or NaN input gives no value.
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<QString> ConvertLength(CalcMode mode, const QString &sizeText,
                                     const QString &dpiText, const QLocale &locale)
{
    // An empty or unreadable DPI counts as 1 and an unreadable size as 0; both are narrowed to
    // float before converting, and a DPI of 0 gives no result.
    const auto d = static_cast<float>(ReadDecimal(dpiText, locale).value_or(1.0));
    const auto s = static_cast<float>(ReadDecimal(sizeText, locale).value_or(0.0));
    if (d == 0.0f)
        return std::nullopt;

    if (mode == CalcMode::PixelToCm) {
        // Rounded to hundredths of a centimetre; for example, 300 px at 96 DPI is 2.54 * 300 / 96
        // = 7.9375, nearbyintl(793.75) = 794, giving "7.94".
        const auto x = static_cast<double>(CmPerInch * s / d);
        constexpr double hundredth = 0.01;
        const long double steps = std::nearbyintl(static_cast<long double>(x) / hundredth);
        const auto rounded = static_cast<double>(steps * hundredth);
        return FormatNumber(rounded, 2, locale);
    }
    // For example, 10 cm at 300 DPI is 300 * 10 / 2.54 = 1181.1, which rounds to 1181 and is
    // printed without group separators, with up to 15 significant digits.
    const auto x = static_cast<double>(static_cast<long double>(d) * s / CmPerInch);
    const double rounded = std::nearbyint(x);
    QLocale plain = locale;
    plain.setNumberOptions(QLocale::OmitGroupSeparator);
    return plain.toString(rounded, 'g', 15);
}

// DPI text that ParseInteger cannot read is stored as 1.
int DpiToStore(const QString &dpiText)
{
    return ParseInteger(dpiText).value_or(1);
}

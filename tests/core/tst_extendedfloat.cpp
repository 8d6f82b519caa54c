// SPDX-License-Identifier: MIT
#include <QTest>

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

#include "compose/mergelayout.h"
#include "core/extendedfloat.h"
#include "core/language.h"
#include "tools/calcconversion.h"

// The x87 long double of this machine is the reference; elsewhere the tests that need it skip.
namespace {

// A 64-bit significand marks the x87 80-bit extended format that every test compares against.
constexpr bool x87 = std::numeric_limits<long double>::digits == 64;

// Bit-exact comparison: frexp gives a fraction in [0.5, 1), and scaling it by 2^64 yields the
// significand with its top bit set, so ExtendedFloat must hold that normalised significand and the
// exponent less 64. For x = 1, frexp gives 0.5 and 1, so the significand is 2^63 and the exponent
// -63. Signs are compared first, so a zero of the wrong sign fails.
bool same(const ExtendedFloat &e, long double x)
{
    if (e.negative() != std::signbit(x))
        return false;
    if (x == 0)
        return e.isZero();
    int exponent = 0;
    const long double fraction = std::frexp(std::fabs(x), &exponent);
    const auto significand = static_cast<std::uint64_t>(std::ldexp(fraction, 64));
    return e.significand() == significand && e.exponent() == exponent - 64;
}

QString describe(const ExtendedFloat &e, long double x)
{
    // Only for failure text; x passes through double here, so its last 11 significand bits do not
    // show.
    return QStringLiteral("emulated %1%2 * 2^%3, x87 %4")
        .arg(QChar(e.negative() ? u'-' : u'+'))
        .arg(e.significand())
        .arg(e.exponent())
        .arg(double(x), 0, 'g', 17);
}

// Operands that reach every corner: small and huge integers, doubles of any size, powers of
// two and their neighbours, exact halves.
class Operands
{
public:
    explicit Operands(std::uint64_t seed) : m_random(seed) {}

    // Each case returns one value in both forms, so both sides start identical.
    std::pair<ExtendedFloat, long double> next()
    {
        switch (m_random() % 6) {
        case 0: {
            const auto v = std::int64_t(m_random());
            return {ExtendedFloat::fromInteger(v), static_cast<long double>(v)};
        }
        case 1: {
            const auto v = std::int64_t(m_random() % 4001) - 2000;
            return {ExtendedFloat::fromInteger(v), static_cast<long double>(v)};
        }
        case 2: {
            const int shift = int(m_random() % 64);
            const std::int64_t offset = std::int64_t(m_random() % 5) - 2;
            // Shifts 62 and 63 both give 2^62, so the signed value stays in range.
            const std::int64_t v = (std::int64_t(1) << std::min(shift, 62)) + offset;
            return {ExtendedFloat::fromInteger(v), static_cast<long double>(v)};
        }
        case 3: {
            // Up to 53 bits from the top of the random word, an optional half, scaled by 2^-150 to
            // 2^49, with a random sign.
            const double v = std::ldexp(double(m_random() >> 11) + 0.5 * (m_random() & 1),
                                        int(m_random() % 200) - 150);
            return fromDouble((m_random() & 1) ? -v : v);
        }
        case 4: {
            // A 24-bit integer, exact in a float, scaled by 2^-40 to 2^19; widening to double
            // keeps it exact.
            const float v = std::ldexp(float(m_random() % 16777216), int(m_random() % 60) - 40);
            return fromDouble(v);
        }
        default: {
            std::uniform_real_distribution<double> any(-1e6, 1e6);
            return fromDouble(any(m_random));
        }
        }
    }
    // Draws from the same generator as next(), so mixing both keeps one reproducible sequence per
    // seed.
    std::uint64_t raw() { return m_random(); }

private:
    static std::pair<ExtendedFloat, long double> fromDouble(double v)
    {
        return {ExtendedFloat::fromDouble(v), static_cast<long double>(v)};
    }
    std::mt19937_64 m_random;
};

// The size rule as first written, on the x87 unit.
std::int64_t referenceScaledLength(std::int64_t along, std::int64_t across, std::int64_t target)
{
    // Adds 0.5 and truncates, rounding half up for the positive lengths used here.
    const long double ratio = static_cast<long double>(target) / static_cast<long double>(along);
    return static_cast<std::int64_t>(ratio * static_cast<long double>(across) + 0.5L);
}

// The calculator's conversion as first written, on the x87 unit.
double referenceConversion(CalcMode mode, float size, float dpi)
{
    constexpr long double cmPerInch = 2.54L;
    // Pixels to centimetres: 2.54 * size / dpi in long double, stored as a double, then rounded to
    // whole hundredths by nearbyintl under the current rounding mode, ties to even by default.
    if (mode == CalcMode::PixelToCm) {
        const auto x = static_cast<double>(cmPerInch * size / dpi);
        constexpr double hundredth = 0.01;
        const long double steps = std::nearbyintl(static_cast<long double>(x) / hundredth);
        return static_cast<double>(steps * hundredth);
    }
    // Centimetres to pixels: dpi * size / 2.54 in long double, narrowed to double, then rounded to
    // a whole pixel.
    return std::nearbyint(static_cast<double>(static_cast<long double>(dpi) * size / cmPerInch));
}

} // namespace

class TestExtendedFloat : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls init before every test function, so on other machines each one is skipped.
    void init()
    {
        if (!x87)
            QSKIP("long double is not the x87 extended format on this machine");
    }

    void operationsMatchX87_data()
    {
        QTest::addColumn<int>("operation");
        QTest::newRow("sum") << 0;
        QTest::newRow("difference") << 1;
        QTest::newRow("product") << 2;
        QTest::newRow("quotient") << 3;
    }
    void operationsMatchX87()
    {
        QFETCH(int, operation);
        // A distinct fixed seed per operation keeps each row reproducible.
        Operands operands(std::uint64_t(operation) * 7919 + 1);
        // Chains of a few steps, so operands also carry all 64 significand bits; each chain
        // ends with the conversions to double and to an integer.
        for (int chain = 0; chain < 50000; ++chain) {
            auto [e, x] = operands.next();
            for (int step = 0; step < 4; ++step) {
                const auto [f, y] = operands.next();
                if (operation == 0) {
                    e = e + f;
                    x = x + y;
                } else if (operation == 1) {
                    e = e - f;
                    x = x - y;
                } else if (operation == 2) {
                    e = e * f;
                    x = x * y;
                } else if (!f.isZero()) {
                    e = e / f;
                    x = x / y;
                }
                QVERIFY2(same(e, x), qPrintable(describe(e, x)));
            }
            // The conversion to double must round exactly as the x87 narrowing does.
            QCOMPARE(e.toDouble(), static_cast<double>(x));
            // 9e18 stays below 2^63, about 9.22e18, so the integer cast of x is defined; larger
            // results skip this check.
            if (std::fabs(x) < 9e18L)
                QCOMPARE(e.truncated(), static_cast<std::int64_t>(x));
        }
    }

    // Rows place results where narrowing to double overflows, loses bits to the subnormal range or
    // yields zero.
    void toDoubleAtTheEdges_data()
    {
        QTest::addColumn<int>("exponent");
        QTest::newRow("largest doubles") << 1023;
        QTest::newRow("smallest normal doubles") << -1022;
        QTest::newRow("subnormal doubles") << -1060;
        QTest::newRow("half the smallest subnormal") << -1075;
        QTest::newRow("below every double") << -1100;
    }
    void toDoubleAtTheEdges()
    {
        QFETCH(int, exponent);
        std::mt19937_64 random(std::uint64_t(exponent + 5000));
        for (int i = 0; i < 20000; ++i) {
            // A full 64-bit significand: a ratio of two large integers, then scaled.
            const auto n = std::int64_t(random() >> 1) | 1;
            const auto d = std::int64_t(random() >> 2) | (std::int64_t(1) << 61);
            // Powers of two within the double range, so scaling is exact.
            const double first = std::ldexp(1.0, exponent / 2);
            const double second = std::ldexp(1.0, exponent - exponent / 2);
            const ExtendedFloat e = ExtendedFloat::fromInteger(n) / ExtendedFloat::fromInteger(d) *
                                    ExtendedFloat::fromDouble(first) *
                                    ExtendedFloat::fromDouble(second);
            // Evaluated left to right in long double, in the same order as the ExtendedFloat
            // expression.
            const long double x =
                static_cast<long double>(n) / static_cast<long double>(d) * first * second;
            QVERIFY2(same(e, x), qPrintable(describe(e, x)));
            QCOMPARE(e.toDouble(), static_cast<double>(x));
        }
    }

    // Quotients of -100000..100000 by 1..16 include exact halves such as 5 / 2 = 2.5, which
    // nearbyintl rounds to 2 under ties to even; roundedToInteger must agree.
    void nearestWholeNumberMatchesX87()
    {
        Operands operands(4242);
        for (int i = 0; i < 200000; ++i) {
            const auto numerator = std::int64_t(operands.raw() % 200001) - 100000;
            const auto denominator = std::int64_t(operands.raw() % 16) + 1;
            const ExtendedFloat e =
                ExtendedFloat::fromInteger(numerator) / ExtendedFloat::fromInteger(denominator);
            const long double x =
                static_cast<long double>(numerator) / static_cast<long double>(denominator);
            QVERIFY2(same(e.roundedToInteger(), std::nearbyintl(x)),
                     qPrintable(describe(e.roundedToInteger(), std::nearbyintl(x))));
        }
    }

    void sizeRuleMatchesX87_data()
    {
        QTest::addColumn<qint64>("along");
        QTest::addColumn<qint64>("across");
        QTest::addColumn<qint64>("target");
        QTest::addColumn<qint64>("length");
        // 334 / 1000 * 750 is 250.5 on paper, just below it in 64 bits.
        QTest::newRow("1000 x 750 at 334")
            << qint64(1000) << qint64(750) << qint64(334) << qint64(250);
        // 2 / 4 * 5 is exactly 2.5, and adding 0.5 gives 3.
        QTest::newRow("exact half rounds up") << qint64(4) << qint64(5) << qint64(2) << qint64(3);
        // The ratio is exactly 1, so the result is across itself.
        QTest::newRow("largest sides")
            << qint64(2147483647) << qint64(2147483646) << qint64(2147483647) << qint64(2147483646);
        // 1 / 2147483647 plus 0.5 stays below 1, so truncation gives 0.
        QTest::newRow("shrunk to nothing")
            << qint64(2147483647) << qint64(1) << qint64(1) << qint64(0);
    }
    void sizeRuleMatchesX87()
    {
        QFETCH(qint64, along);
        QFETCH(qint64, across);
        QFETCH(qint64, target);
        QFETCH(qint64, length);
        // Checking the reference as well ties each expected value to the x87 result.
        QCOMPARE(referenceScaledLength(along, across, target), length);
        QCOMPARE(scaledToTarget(along, across, target).length, length);
    }

    void sizeRuleMatchesX87OnRandomSizes()
    {
        std::mt19937_64 random(20261213);
        for (int i = 0; i < 300000; ++i) {
            // Small sides find the half-way cases, large ones the last bits.
            const std::int64_t limit = (i % 3 == 0) ? 2000 : (i % 3 == 1) ? 70000 : 2147483647;
            const auto along = std::int64_t(random() % std::uint64_t(limit)) + 1;
            const auto across = std::int64_t(random() % std::uint64_t(limit)) + 1;
            const auto target = std::int64_t(random() % std::uint64_t(limit)) + 1;
            // With along equal to target the ratio is exactly 1; such cases are not compared.
            if (along == target)
                continue;
            const auto expected = referenceScaledLength(along, across, target);
            if (scaledToTarget(along, across, target).length != expected)
                QFAIL(qPrintable(QStringLiteral("%1 x %2 at %3: %4, x87 %5")
                                     .arg(along)
                                     .arg(across)
                                     .arg(target)
                                     .arg(scaledToTarget(along, across, target).length)
                                     .arg(expected)));
        }
    }

    void calculatorMatchesX87()
    {
        std::mt19937_64 random(7);
        const QLocale c = QLocale::c();
        for (int i = 0; i < 60000; ++i) {
            const auto mode = (i & 1) ? CalcMode::PixelToCm : CalcMode::CmToPixel;
            // Typed lengths and resolutions: up to seven digits and two decimals.
            const float size = float(random() % 1000000000) / 100.0f;
            const float dpi = float(random() % 65535 + 1);
            const QString sizeText = QString::number(double(size), 'f', 2);
            const QString dpiText = QString::number(double(dpi), 'f', 0);
            const double expected =
                referenceConversion(mode, float(readDecimal(sizeText, c).value_or(0)), float(dpi));
            const auto text = convertLength(mode, sizeText, dpiText, c);
            QVERIFY(text.has_value());
            QLocale plain = c;
            plain.setNumberOptions(QLocale::OmitGroupSeparator);
            // The reference shows centimetres with two decimals through formatNumber, and pixels
            // with up to 15 significant digits and no group separators.
            const QString reference = mode == CalcMode::PixelToCm
                                          ? formatNumber(expected, 2, c)
                                          : plain.toString(expected, 'g', 15);
            QVERIFY2(*text == reference, qPrintable(QStringLiteral("%1 at %2: %3, x87 %4")
                                                        .arg(sizeText, dpiText, *text, reference)));
        }
    }
};

// Builds a main that runs every slot without creating a QApplication.
QTEST_APPLESS_MAIN(TestExtendedFloat)
#include "tst_extendedfloat.moc"

// SPDX-License-Identifier: MIT
#include "dialogs/aboutinfo.h"

#include <QUrl>

#include "core/language.h"

// Returns a fixed display name for each type number listed here; any other number, zero included,
// gives back the model string unchanged, and that string may be empty.
QString processorTypeName(int processorType, const QString &model)
{
    switch (processorType) {
    case 386:
        return QStringLiteral("Intel 386");
    case 486:
        return QStringLiteral("Intel 486");
    case 586:
        return QStringLiteral("Intel Pentium");
    case 821:
        return QStringLiteral("Motorola 821");
    case 4000:
        return QStringLiteral("Mips R4000");
    case 10003:
        return QStringLiteral("Hitach SH 3");
    case 10004:
        return QStringLiteral("Hitach SH 3E");
    case 10005:
        return QStringLiteral("Hitach SH 4");
    case 21064:
        return QStringLiteral("Alpfa 21064");
    default:
        return model;
    }
}

// Example: wow64 set, type 586, coprocessor, count 2, 2400 MHz gives "(64) Intel Pentium,
// «CoProcessor»,  2 CPU, " followed by 2.4 formatted with two decimals in the locale and " GHz".
QString processorLine(const SystemFacts &facts, double clockMHz, const QLocale &locale)
{
    QString line;
    if (facts.wow64)
        line += QStringLiteral("(64) ");
    line += processorTypeName(facts.processorType, facts.processorModel);
    // The coprocessor branch ends with two spaces, so the gap before the count or "CPU" is wider
    // there.
    line += facts.hasFpu ? QStringLiteral(", «CoProcessor»,  ") : QStringLiteral(", ");
    // Only a count of exactly 1 is left out; a count of 0 would still be printed.
    if (facts.processorCount != 1)
        line += QString::number(facts.processorCount) + u' ';
    line += QStringLiteral("CPU, ");
    line += formatNumber(clockMHz / 1000.0, 2, locale) + QStringLiteral(" GHz");
    return line;
}

QString versionLine(const SystemFacts &facts)
{
    // The space after the build is always written, so an empty or blank service pack leaves the
    // line ending in a space; e.g. 6, 1, 7601 and " Service Pack 1 " give "6.1.7601 Service Pack
    // 1".
    return QStringLiteral("%1.%2.%3 ").arg(facts.major).arg(facts.minor).arg(facts.build) +
           facts.servicePack.trimmed();
}

QString copyrightLine(const QString &year)
{
    return QStringLiteral("Copyright © ") + year + QStringLiteral(" The Quiltora developers");
}

QString makerHomePage()
{
    return QStringLiteral("https://quiltora.example.org/");
}

QString makerMailLink(const QString &programTitle)
{
    // Percent-encoding keeps spaces and reserved characters in the title from breaking the query;
    // the encoded bytes are plain ASCII, so reading them as Latin-1 loses nothing.
    return QStringLiteral("mailto:hello@quiltora.example.org?subject=") +
           QString::fromLatin1(QUrl::toPercentEncoding(programTitle));
}

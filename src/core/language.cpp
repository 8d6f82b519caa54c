// SPDX-License-Identifier: MIT
#include "core/language.h"

#include <QStringList>

std::uint8_t g_currentLanguage = 0;
std::uint8_t g_systemScript = 0;

namespace {

// Compared with the lower-cased language part of a locale name.
const QStringList CyrillicLanguages = {QStringLiteral("ru"), QStringLiteral("uk"),
                                       QStringLiteral("be"), QStringLiteral("bg"),
                                       QStringLiteral("sr"), QStringLiteral("mk")};
// Compared after the codeset is upper-cased and stripped of '-' and '_', so "koi8-r" and "KOI8_R"
// both match "KOI8R".
const QStringList CyrillicCodesets = {QStringLiteral("CP1251"), QStringLiteral("WINDOWS1251"),
                                      QStringLiteral("KOI8R"), QStringLiteral("KOI8U"),
                                      QStringLiteral("ISO88595")};

// Cyrillic а–я and А–Я are contiguous code ranges, but ё and Ё lie outside them and are handled
// apart.
constexpr char16_t CyrSmallA = u'а', CyrSmallYa = u'я', CyrCapA = u'А', CyrCapYa = u'Я';
constexpr char16_t CyrSmallYo = u'ё', CyrCapYo = u'Ё';

} // namespace

// For example, "uk_UA.UTF-8@euro" loses "@euro", and its language "uk" gives 1. "en_US.KOI8-R"
// gives 1 through its codeset "KOI8R". "de_DE.UTF-8" gives 0.
std::uint8_t systemScriptFor(const QString &localeName)
{
    // "language_TERRITORY.codeset@modifier"
    QString name = localeName;
    name = name.section(u'@', 0, 0);
    const QString language = name.section(u'.', 0, 0).section(u'_', 0, 0).toLower();
    QString codeset = name.section(u'.', 1, 1).toUpper();
    codeset.remove(u'-');
    codeset.remove(u'_');
    if (CyrillicLanguages.contains(language) || CyrillicCodesets.contains(codeset))
        return 1;
    return 0;
}

void detectSystemScript()
{
    // The locale the user chose for messages, as the C library sees it.
    QString name;
    // The first non-empty of LC_ALL, LC_MESSAGES and LANG is used, which is the precedence the C
    // library follows for messages.
    for (const char *var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        name = qEnvironmentVariable(var);
        if (!name.isEmpty())
            break;
    }
    // When none is set, or the value is the plain C or POSIX locale, the system locale that Qt
    // reports is used instead.
    if (name.isEmpty() || name == QLatin1String("C") || name == QLatin1String("POSIX"))
        name = QLocale::system().name();
    g_systemScript = systemScriptFor(name);
}

std::uint8_t dialogLanguage()
{
    // On a system that is not Cyrillic, dialog texts stay in English whatever language is chosen.
    return g_systemScript == 1 ? g_currentLanguage : 0;
}

QString uiText(const CatalogueText &entry, std::uint8_t language)
{
    return QString::fromUtf8(entry[language ? 1 : 0]);
}

QString uiText(const CatalogueText &entry)
{
    return uiText(entry, g_currentLanguage);
}

QString uiText(const CatalogueToggleText &entry, bool state)
{
    // Off/on picks the pair and the language picks the item, so "on" in Russian reads index 3.
    return QString::fromUtf8(entry[(state ? 2 : 0) + (g_currentLanguage ? 1 : 0)]);
}

QString upperFirst(const QString &text)
{
    if (text.isEmpty())
        return text;
    QString out = text;
    const char16_t c = out[0].unicode();
    if (c >= u'a' && c <= u'z')
        out[0] = QChar(c - u'a' + u'A');
    else if (c >= CyrSmallA && c <= CyrSmallYa)
        out[0] = QChar(c - CyrSmallA + CyrCapA);
    else if (c == CyrSmallYo)
        out[0] = QChar(CyrCapYo);
    return out;
}

QString lowerFirst(const QString &text)
{
    if (text.isEmpty())
        return text;
    QString out = text;
    const char16_t c = out[0].unicode();
    if (c >= u'A' && c <= u'Z')
        out[0] = QChar(c - u'A' + u'a');
    else if (c >= CyrCapA && c <= CyrCapYa)
        out[0] = QChar(c - CyrCapA + CyrSmallA);
    else if (c == CyrCapYo)
        out[0] = QChar(CyrSmallYo);
    return out;
}

QString clickHint(const QString &text)
{
    // For example, "x" gives " x |": hintTooltip then returns " x " and hintStatus returns an
    // empty string.
    return QLatin1Char(' ') + text + QLatin1String(" |");
}

QString hintTooltip(const QString &hint)
{
    const qsizetype bar = hint.indexOf(u'|');
    // A hint without a bar serves as both its tooltip text and its status text.
    return bar < 0 ? hint : hint.left(bar);
}

QString hintStatus(const QString &hint)
{
    const qsizetype bar = hint.indexOf(u'|');
    return bar < 0 ? hint : hint.mid(bar + 1);
}

QString formatNumber(double value, int decimals, const QLocale &locale)
{
    QLocale grouped = locale;
    // Clears OmitGroupSeparator, which the C locale sets, so that in the C locale 1234567 with 0
    // decimals gives "1,234,567".
    grouped.setNumberOptions(locale.numberOptions() & ~QLocale::OmitGroupSeparator);
    return grouped.toString(value, 'f', decimals);
}

QString displayText(const QString &text)
{
    QString out = text;
    // CRLF pairs are replaced first, so "a\r\nb" gets one line break rather than two.
    out.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    out.replace(u'\r', u'\n');
    return out;
}

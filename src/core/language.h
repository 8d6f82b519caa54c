// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstdint>

#include <QLocale>
#include <QString>

// One catalogue entry: the same text in English (index 0) and Russian (index 1), UTF-8.
using CatalogueText = std::array<const char *, 2>;
// An entry that also depends on an on/off state: [off en, off ru, on en, on ru].
using CatalogueToggleText = std::array<const char *, 4>;

// The language in force, 0 English or 1 Russian; equals Settings.Language whenever a text is
// fetched.
extern std::uint8_t g_currentLanguage;
// 1 when the user's system speaks a Cyrillic language or uses a Cyrillic codeset, else 0.
extern std::uint8_t g_systemScript;

// Detects g_systemScript from the user's locale (done when the settings are read).
void detectSystemScript();
// The script rule, on a locale name such as "ru_RU.UTF-8" or "en_US.KOI8-R".
std::uint8_t systemScriptFor(const QString &localeName);

// The language of texts placed into the file and colour dialogs.
std::uint8_t dialogLanguage();

// Catalogue lookups in g_currentLanguage (or the given language).
QString uiText(const CatalogueText &entry);
QString uiText(const CatalogueText &entry, std::uint8_t language);
QString uiText(const CatalogueToggleText &entry, bool state);

// The first character in upper (lower) case: Latin a-z, Cyrillic а-я and ё; nothing else.
QString upperFirst(const QString &text);
QString lowerFirst(const QString &text);
// " " + text + " |": a tooltip-only hint.
QString clickHint(const QString &text);
// The tooltip part of a hint (before the first "|") and its status-line part (after it).
QString hintTooltip(const QString &hint);
QString hintStatus(const QString &hint);

// "%.0n" and "%.2n": the number with the user's thousands separator (also in the C locale).
QString formatNumber(double value, int decimals, const QLocale &locale = QLocale::system());

// The carriage returns that break lines in the catalogue's texts, as line feeds for widgets.
QString displayText(const QString &text);

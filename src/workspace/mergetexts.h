// SPDX-License-Identifier: MIT
#pragma once

#include "core/language.h"

// Texts of the main window.
namespace mergetexts {
// Each text holds the English form first and the Russian second.
constexpr TLangText File = {"File", "Файл"};
// The no-break spaces keep the Russian hint from being wrapped between its words.
constexpr TLangText FileHint = {"file functions", "файловые\u00A0функции"};
constexpr TLangText Exit = {"Exit", "Выйти"};
constexpr TLangText ExitHint = {"close the program and “Exit”", " закрыть программу и “Выйти”"};
// The Russian captions keep the English word in parentheses, so the language menu stays
// recognisable whichever language is on.
constexpr TLangText Language = {"Language", "Язык (Language)"};
constexpr TLangText LanguageHint = {"choice of interface language",
                                    "выбор\u00A0языка\u00A0интерфейса"};
constexpr TLangText English = {"English", "Английский (English)"};
constexpr TLangText Russian = {"Russian", "Русский (Russian)"};
constexpr TLangText Help = {"Help", "Помощь"};
constexpr TLangText HelpHint = {"help function", "функции помощи"};
// The %s is replaced with ProgramTitle when applyTexts sets the caption.
constexpr TLangText About = {"About “%s”...", "О\u00A0“%s”..."};
constexpr TLangText AboutHint = {"display program information",
                                 "отобразить информацию о программе"};
constexpr TLangText Information = {"Please select source graphics file",
                                   "Пожалуйста, выберите графический файл"};
} // namespace mergetexts

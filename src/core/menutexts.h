// SPDX-License-Identifier: MIT
#pragma once

#include "core/language.h"

// Catalogue entries that several windows show alike: menu captions and hints, common words.
namespace menutexts {
constexpr TLangText File = {"File", "Файл"};
constexpr TLangText FileHint = {"file functions", "файловые\u00A0функции"};
constexpr TLangText Resize = {"Resize", "Изменение размера"};
constexpr TLangText Tools = {"Tools", "Инструменты"};
constexpr TLangText ToolsHint = {"tools function", "функции инструментарий"};
constexpr TLangText Calculator = {"Calculator", "Калькулятор"};
constexpr TLangText CalculatorHint = {"Graphing calculator", "Графический калькулятор"};
constexpr TLangText Help = {"Help", "Помощь"};
constexpr TLangText HelpHint = {"help function", "функции помощи"};
constexpr TLangText Keyboard = {"Keyboard Shortcuts", "Сочетания клавиш"};
constexpr TLangText KeyboardHint = {"list of available keyboard shortcuts in program",
                                    "список доступных сочетаний клавиш в программе"};
constexpr TLangText About = {"About “%s”...", "О\u00A0“%s”..."};
constexpr TLangText AboutHint = {"display program information",
                                 "отобразить информацию о программе"};
constexpr TLangText ClickHereTo = {" click here to ", " нажмите здесь, чтобы "};
constexpr TLangText Close = {"Close", "Закрыть"};
// The title of the picture dialogs and the main window's empty-list text.
constexpr TLangText SelectSourceFile = {"Please select source graphics file",
                                        "Пожалуйста, выберите графический файл"};
} // namespace menutexts

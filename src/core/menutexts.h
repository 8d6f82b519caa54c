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
constexpr TLangText CloseHint = {"close application", "закрыть приложение"};
constexpr TLangText CloseButtonHint = {" click here to close |", " нажмите здесь, чтобы закрыть |"};
constexpr TLangText SaveMenu = {"Save...", "Сохранить..."};
constexpr TLangText SaveButton = {"Save", "Сохранить"};
constexpr TLangText SaveHint = {"save as a graphics file", "сохранить в виде графического файла"};
constexpr TLangText Ok = {"OK", "ОК"};
constexpr TLangText OkHint = {" close the window and save \r any changes you have made |",
                              " закрыть окно и сохранить все \r изменения, сделанные Вами |"};
constexpr TLangText CloseNoSaveHint = {
    " close the window without saving \r any changes you have made |",
    " закрыть окно без сохранения \r внесенных Вами изменений |"};
// The title of the picture dialogs and the main window's empty-list text.
constexpr TLangText SelectSourceFile = {"Please select source graphics file",
                                        "Пожалуйста, выберите графический файл"};
} // namespace menutexts

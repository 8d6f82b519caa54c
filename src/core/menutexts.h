// SPDX-License-Identifier: MIT
#pragma once

#include "core/language.h"

// Catalogue entries that several windows show alike: menu captions and hints, common words.
namespace menutexts {
constexpr CatalogueText File = {"File", "Файл"};
constexpr CatalogueText FileHint = {"file functions", "файловые\u00A0функции"};
constexpr CatalogueText Resize = {"Resize", "Изменение размера"};
constexpr CatalogueText Tools = {"Tools", "Инструменты"};
constexpr CatalogueText ToolsHint = {"tools function", "функции инструментарий"};
constexpr CatalogueText Calculator = {"Calculator", "Калькулятор"};
constexpr CatalogueText CalculatorHint = {"Graphing calculator", "Графический калькулятор"};
constexpr CatalogueText Help = {"Help", "Помощь"};
constexpr CatalogueText HelpHint = {"help function", "функции помощи"};
constexpr CatalogueText Keyboard = {"Keyboard Shortcuts", "Сочетания клавиш"};
constexpr CatalogueText KeyboardHint = {"list of available keyboard shortcuts in program",
                                        "список доступных сочетаний клавиш в программе"};
// The "%s" in the text must be replaced with a name before it is shown.
constexpr CatalogueText About = {"About “%s”...", "О\u00A0“%s”..."};
constexpr CatalogueText AboutHint = {"display program information",
                                     "отобразить информацию о программе"};
// The leading and trailing spaces belong to the text, so it joins directly onto an action word.
constexpr CatalogueText ClickHereTo = {" click here to ", " нажмите здесь, чтобы "};
constexpr CatalogueText Close = {"Close", "Закрыть"};
constexpr CatalogueText CloseHint = {"close application", "закрыть приложение"};
// It ends with " |", the form clickHint builds, so hintStatus gives an empty status text and the
// hint appears only as a tooltip.
constexpr CatalogueText CloseButtonHint = {" click here to close |",
                                           " нажмите здесь, чтобы закрыть |"};
constexpr CatalogueText SaveMenu = {"Save...", "Сохранить..."};
constexpr CatalogueText SaveButton = {"Save", "Сохранить"};
constexpr CatalogueText SaveHint = {"save as a graphics file",
                                    "сохранить в виде графического файла"};
constexpr CatalogueText Ok = {"OK", "ОК"};
// "\r" marks the line breaks, which displayText turns into line feeds for widgets. The trailing
// bar makes this a tooltip-only hint.
constexpr CatalogueText OkHint = {" close the window and save \r any changes you have made |",
                                  " закрыть окно и сохранить все \r изменения, сделанные Вами |"};
// Built like OkHint: a line break after the first line and a tooltip-only bar at the end.
constexpr CatalogueText CloseNoSaveHint = {
    " close the window without saving \r any changes you have made |",
    " закрыть окно без сохранения \r внесенных Вами изменений |"};
// The title of the picture dialogs and the main window's empty-list text.
constexpr CatalogueText SelectSourceFile = {"Please select source graphics file",
                                            "Пожалуйста, выберите графический файл"};
} // namespace menutexts

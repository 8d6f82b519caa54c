// SPDX-License-Identifier: MIT
#pragma once

#include "core/language.h"
#include "core/menutexts.h"

// Texts of the main window. Menu hints without a bar show in the status line.
namespace mergetexts {
using menutexts::File;
using menutexts::FileHint;
using menutexts::Tools;
using menutexts::ToolsHint;
using menutexts::Calculator;
using menutexts::CalculatorHint;
using menutexts::Help;
using menutexts::HelpHint;
using menutexts::Keyboard;
using menutexts::KeyboardHint;
using menutexts::About;
using menutexts::AboutHint;
using menutexts::ClickHereTo;
// The title has the same text in both languages, so it does not change when the language changes.
constexpr CatalogueText Title = {"Quiltora", "Quiltora"};

constexpr CatalogueText New = {"New", "Новый"};
// A hint without a bar, so the same text serves as both tooltip and status line.
constexpr CatalogueText NewHint = {"create new list", "создать новый список"};
constexpr CatalogueText Open = {"Open", "Открыть"};
constexpr CatalogueText OpenHint = {"open source graphics file",
                                    "открыть исходный графический файл"};
constexpr CatalogueText View = {"Browsing", "Просмотр"};
constexpr CatalogueText ViewHint = {"browsing merged images", "просмотр объединеных изображений"};
constexpr CatalogueText Properties = {"Properties...", "Свойства..."};
constexpr CatalogueText PropertiesHint = {"display file properties", "отобразить свойства файла"};
constexpr CatalogueText Exit = {"Exit", "Выйти"};
constexpr CatalogueText ExitHint = {"close the program and “Exit”", " закрыть программу и “Выйти”"};

// The Russian captions of the language items also carry the English word in parentheses, so each
// item stays readable whichever language is in force.
constexpr CatalogueText Language = {"Language", "Язык (Language)"};
constexpr CatalogueText LanguageHint = {"choice of interface language",
                                        "выбор\u00A0языка\u00A0интерфейса"};
constexpr CatalogueText English = {"English", "Английский (English)"};
constexpr CatalogueText Russian = {"Russian", "Русский (Russian)"};

constexpr CatalogueText Edit = {"Edit", "Правка"};
constexpr CatalogueText EditHint = {"edit function", "функции редактирования"};
constexpr CatalogueText Delete = {"Delete", "Удалить"};
// Like the other menu hints here, the text has no bar, so it appears in the status line.
constexpr CatalogueText DeleteHint = {"delete selected", "удалить выделеное"};
constexpr CatalogueText Move = {"Move", "Переместить"};
constexpr CatalogueText MoveHint = {"move selected item", "переместить выбранный элемент"};
constexpr CatalogueText MoveUp = {"Move up", "Переместить вверх"};
constexpr CatalogueText MoveUpHint = {"move selected item up",
                                      "переместить выбранный элемент вверх"};
constexpr CatalogueText MoveDown = {"Move down", "Переместить вниз"};
constexpr CatalogueText MoveDownHint = {"move selected item down",
                                        "переместить выбранный элемент вниз"};

constexpr CatalogueText Options = {"Options...", "Параметры..."};
constexpr CatalogueText OptionsHint = {"setting options of processing",
                                       "настройка параметров обработки"};
// Defined here with the same words as menutexts::Resize. That name is not brought in by a using
// declaration, so the two do not clash.
constexpr CatalogueText Resize = {"Resize", "Изменение размера"};
constexpr CatalogueText ResizeHint = {"changing the image size", "изменение размера изображения"};

constexpr CatalogueText Description = {"Description...", "Описание..."};
constexpr CatalogueText DescriptionHint = {"Brief description of program",
                                           "Краткое описание программы"};
constexpr CatalogueText Info = {"Information", "Информация"};
constexpr CatalogueText InfoHint = {"display help information", "отобразить справочную информацию"};

// The trailing " |" makes these button hints tooltip-only: their status part is empty.
constexpr CatalogueText ExitButtonHint = {" click here to close the program and “Exit” |",
                                          " нажмите здесь, чтобы закрыть программу и “Выйти” |"};
constexpr CatalogueText ViewButtonHint = {
    " click me to view merged images |",
    " нажмите здесь, чтобы посмотреть объединенные изображения |"};

// Copies the two pointers of menutexts::SelectSourceFile, so it shows exactly the same strings.
constexpr CatalogueText Information = menutexts::SelectSourceFile;
// The spaces on both sides are part of the caption.
constexpr CatalogueText Picture = {" Picture ", " Картина "};
// A tooltip-only hint, like the button hints above.
constexpr CatalogueText PictureSizeHint = {" picture size: width x height |",
                                           " размер изображения: ширина х высота |"};
// Ends with ": ", so a number can be appended directly.
constexpr CatalogueText TotalTitle = {"Total files: ", "Всего файлов: "};
constexpr CatalogueText WidthTitle = {"Width", "Ширина"};
constexpr CatalogueText HeightTitle = {"Height", "Высота"};
constexpr CatalogueText Minimum = {"Minimum", "Минимум"};
// Names the File and Open captions by their texts, so a change to File or Open needs this text
// changed to match.
constexpr CatalogueText StatusStart = {
    "File not loaded (use File -> Open menu or button Open)",
    "Файл не загружен (используйте меню Файл -> Открыть или кнопку Открыть)"};
// The "\r" breaks become line feeds through displayText before the text reaches a widget.
constexpr CatalogueText InfoMessage = {
    "If you want to view other information:\r• select item\r• press right mouse button.",
    "Если вы хотите просмотреть другую информацию:\r• выберите объект\r• нажмите правую "
    "кнопку мыши."};
constexpr CatalogueText WarningTitle = {"List is not empty!!!", "Список не пустой!!!"};
// Shown with WarningTitle as its heading.
constexpr CatalogueText WarningNew = {"Are you sure you want to delete all items?",
                                      "Вы действительно хотите удалить все элементы?"};
constexpr CatalogueText WarningClose = {"Do you really want to close the program and “Exit” ?",
                                        "Вы действительно хотите закрыть программу и \"Выйти\" ?"};
// Both entries are plain sentences, with no bar or line break.
constexpr CatalogueText FileNotFound = {"The system cannot find the file specified",
                                        "Не удается найти указанный файл"};
constexpr CatalogueText PathNotFound = {"The system cannot find the path specified",
                                        "Системе не удается найти указанный путь"};
constexpr CatalogueText AllSupportedFiles = {"All Supported Files", "Все поддерживаемые файлы"};
} // namespace mergetexts

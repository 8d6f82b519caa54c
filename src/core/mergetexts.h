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
constexpr TLangText Title = {"Quiltora", "Quiltora"};

constexpr TLangText New = {"New", "Новый"};
constexpr TLangText NewHint = {"create new list", "создать новый список"};
constexpr TLangText Open = {"Open", "Открыть"};
constexpr TLangText OpenHint = {"open source graphics file", "открыть исходный графический файл"};
constexpr TLangText View = {"Browsing", "Просмотр"};
constexpr TLangText ViewHint = {"browsing merged images", "просмотр объединеных изображений"};
constexpr TLangText Properties = {"Properties...", "Свойства..."};
constexpr TLangText PropertiesHint = {"display file properties", "отобразить свойства файла"};
constexpr TLangText Exit = {"Exit", "Выйти"};
constexpr TLangText ExitHint = {"close the program and “Exit”", " закрыть программу и “Выйти”"};

constexpr TLangText Language = {"Language", "Язык (Language)"};
constexpr TLangText LanguageHint = {"choice of interface language",
                                    "выбор\u00A0языка\u00A0интерфейса"};
constexpr TLangText English = {"English", "Английский (English)"};
constexpr TLangText Russian = {"Russian", "Русский (Russian)"};

constexpr TLangText Edit = {"Edit", "Правка"};
constexpr TLangText EditHint = {"edit function", "функции редактирования"};
constexpr TLangText Delete = {"Delete", "Удалить"};
constexpr TLangText DeleteHint = {"delete selected", "удалить выделеное"};
constexpr TLangText Move = {"Move", "Переместить"};
constexpr TLangText MoveHint = {"move selected item", "переместить выбранный элемент"};
constexpr TLangText MoveUp = {"Move up", "Переместить вверх"};
constexpr TLangText MoveUpHint = {"move selected item up", "переместить выбранный элемент вверх"};
constexpr TLangText MoveDown = {"Move down", "Переместить вниз"};
constexpr TLangText MoveDownHint = {"move selected item down",
                                    "переместить выбранный элемент вниз"};

constexpr TLangText Options = {"Options...", "Параметры..."};
constexpr TLangText OptionsHint = {"setting options of processing",
                                   "настройка параметров обработки"};
constexpr TLangText Resize = {"Resize", "Изменение размера"};
constexpr TLangText ResizeHint = {"changing the image size", "изменение размера изображения"};

constexpr TLangText Description = {"Description...", "Описание..."};
constexpr TLangText DescriptionHint = {"Brief description of program",
                                       "Краткое описание программы"};
constexpr TLangText Info = {"Information", "Информация"};
constexpr TLangText InfoHint = {"display help information", "отобразить справочную информацию"};

constexpr TLangText ExitButtonHint = {" click here to close the program and “Exit” |",
                                      " нажмите здесь, чтобы закрыть программу и “Выйти” |"};
constexpr TLangText ViewButtonHint = {
    " click me to view merged images |",
    " нажмите здесь, чтобы посмотреть объединенные изображения |"};

constexpr TLangText Information = menutexts::SelectSourceFile;
constexpr TLangText Picture = {" Picture ", " Картина "};
constexpr TLangText PictureSizeHint = {" picture size: width x height |",
                                       " размер изображения: ширина х высота |"};
constexpr TLangText TotalTitle = {"Total files: ", "Всего файлов: "};
constexpr TLangText WidthTitle = {"Width", "Ширина"};
constexpr TLangText HeightTitle = {"Height", "Высота"};
constexpr TLangText Minimum = {"Minimum", "Минимум"};
constexpr TLangText StatusStart = {
    "File not loaded (use File -> Open menu or button Open)",
    "Файл не загружен (используйте меню Файл -> Открыть или кнопку Открыть)"};
constexpr TLangText InfoMessage = {
    "If you want to view other information:\r• select item\r• press right mouse button.",
    "Если вы хотите просмотреть другую информацию:\r• выберите объект\r• нажмите правую "
    "кнопку мыши."};
constexpr TLangText WarningTitle = {"List is not empty!!!", "Список не пустой!!!"};
constexpr TLangText WarningNew = {"Are you sure you want to delete all items?",
                                  "Вы действительно хотите удалить все элементы?"};
constexpr TLangText WarningClose = {"Do you really want to close the program and “Exit” ?",
                                    "Вы действительно хотите закрыть программу и \"Выйти\" ?"};
constexpr TLangText FileNotFound = {"The system cannot find the file specified",
                                    "Не удается найти указанный файл"};
constexpr TLangText PathNotFound = {"The system cannot find the path specified",
                                    "Системе не удается найти указанный путь"};
constexpr TLangText AllSupportedFiles = {"All Supported Files", "Все поддерживаемые файлы"};
} // namespace mergetexts

// SPDX-License-Identifier: MIT
#pragma once

#include <array>

#include "core/language.h"
#include "core/menutexts.h"

// Texts of the resize tool, the calculator and the options dialog. Menu and button texts the
// main window shares come from its own table.
namespace tooltexts {

// Resize tool.
constexpr TLangText ResizeTitle = {"changing the image size", "изменение размера изображения"};
constexpr TLangText Save = menutexts::SaveButton;
using menutexts::SaveMenu;
using menutexts::SaveHint;
using menutexts::Close;
using menutexts::CloseHint;
using menutexts::CloseButtonHint;
constexpr TLangText Modification = {"Modification", "Модификация"};
constexpr TLangText Width = {"width", "ширины"};
constexpr TLangText Height = {"height", "высоты"};
constexpr TLangText WidthHint = {" give the new width |", " задать новую ширину |"};
constexpr TLangText HeightHint = {" give the new height |", " задать новую высоту |"};
constexpr TLangText ModifHint = {" new size in pixels |", " новый размер в пикселях |"};
constexpr TLangText GotoHint = {" start resizing images |", " начать изменение размера |"};
constexpr TLangText NoMemory = {
    "Not enough memory for a picture of %1 x %2 pixels:\rit would need %3 MB.",
    "Недостаточно памяти для изображения %1 x %2 пикселей:\rпотребуется %3 МБ."};

// Calculator.
constexpr TLangText CalcTitle = {"Graphing calculator", "Графический калькулятор"};
constexpr TLangText PixelCm = {"pixel ---> cm", "пиксель ---> см"};
constexpr TLangText CmPixel = {"cm ---> pixel", "см ---> пиксель"};
constexpr TLangText Size = {"Size", "Размер"};
constexpr TLangText Dpi = {"DPI", "DPI"};
constexpr TLangText SizeInPixel = {" size in pixel |", " размер в пикселях |"};
constexpr TLangText SizeInCm = {" size in centimeters |", " размер в сантиметрах |"};
constexpr TLangText DotsPerInch = {" dots per inch |", " точек на дюйм |"};

// Options dialog.
constexpr TLangText OptionsTitle = {"Options the job of program", "Параметры работы программы"};
constexpr TLangText Merging = {"Direction merging images:", "Направление объединения изображений:"};
constexpr TLangText Horizontally = {"Horizontally", "Горизонтально"};
constexpr TLangText Vertically = {"Vertically", "Вертикально"};
constexpr TLangText Line = {"Highlight of the line", "Выделить линии"};
constexpr TLangText Dialog = {"Open dialog at startup",
                              "Открыть\u00A0диалог\u00A0при\u00A0запуске"};
constexpr TLangText ClearList = {"Clear the list of file names after the creation of the image",
                                 "Очистить список имен файлов после создания изображения"};
constexpr TLangText CloseAfterSave = {"Close window after saving images",
                                      "Закрыть окно после сохранения изображения"};
constexpr TLangText ShowMessage = {"Show message", "Показывать сообщения"};
constexpr TLangText Delimiter = {"Delimiter image", "Разделитель изображений"};
constexpr TLangText WidthInPixel = {"Width in pixel", "Ширина в пикселях"};
constexpr TLangText Color = {"Color", "Цвет"};
// The layout group; the words follow the merging direction (rows or columns).
constexpr TLangText Layout = {"Layout of images", "Расположение изображений"};
constexpr TLangText PerRow = {"Images in a row (0 = all in one row)",
                              "Изображений в ряду (0 — все в одном ряду)"};
constexpr TLangText PerColumn = {"Images in a column (0 = all in one column)",
                                 "Изображений в столбце (0 — все в одном столбце)"};
constexpr TLangText AlignTitle = {"Align:", "Выравнивание:"};
constexpr std::array<TLangText, 3> AlignInRow = {{{"Top, left", "Сверху, слева"},
                                                  {"Center", "По центру"},
                                                  {"Bottom, right", "Снизу, справа"}}};
constexpr std::array<TLangText, 3> AlignInColumn = {{{"Left, top", "Слева, сверху"},
                                                     {"Center", "По центру"},
                                                     {"Right, bottom", "Справа, снизу"}}};
constexpr TLangText AlignRowHint = {
    " where a lower image stands in its row, and a row that is not full |",
    " где встаёт изображение меньшей высоты в своём ряду и неполный ряд |"};
constexpr TLangText AlignColumnHint = {
    " where a narrower image stands in its column, and a column that is not full |",
    " где встаёт изображение меньшей ширины в своём столбце и неполный столбец |"};
constexpr TLangText ScaleToHeight = {"Scale the images to one height",
                                     "Приводить изображения к одной высоте"};
constexpr TLangText ScaleToWidth = {"Scale the images to one width",
                                    "Приводить изображения к одной ширине"};
constexpr TLangText MarginInPixel = {"Border around the image, in pixels",
                                     "Рамка вокруг изображения, в пикселях"};
using menutexts::Ok;
using menutexts::OkHint;
using menutexts::CloseNoSaveHint;

} // namespace tooltexts

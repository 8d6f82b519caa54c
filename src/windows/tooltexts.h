// SPDX-License-Identifier: MIT
#pragma once

#include "core/language.h"
#include "core/menutexts.h"

// Texts of the resize tool, the calculator and the options dialog. Menu and button texts the
// main window shares come from its own table.
namespace tooltexts {

// Resize tool.
constexpr TLangText ResizeTitle = {"changing the image size", "изменение размера изображения"};
// Save is the shared button text under the name the tool windows use, and the using-declarations
// bring the other shared File and Close texts into this namespace, so every tool text is reached
// through tooltexts:: alone.
constexpr TLangText Save = menutexts::SaveButton;
using menutexts::SaveMenu;
using menutexts::SaveHint;
using menutexts::Close;
using menutexts::CloseHint;
using menutexts::CloseButtonHint;
// Each pair holds the English text first and the Russian text second.
constexpr TLangText Modification = {"Modification", "Модификация"};
constexpr TLangText Width = {"width", "ширины"};
constexpr TLangText Height = {"height", "высоты"};
// The hint texts keep their leading space and trailing bar as part of the string.
constexpr TLangText WidthHint = {" give the new width |", " задать новую ширину |"};
constexpr TLangText HeightHint = {" give the new height |", " задать новую высоту |"};
constexpr TLangText ModifHint = {" new size in pixels |", " новый размер в пикселях |"};
constexpr TLangText GotoHint = {" start resizing images |", " начать изменение размера |"};
// %1 and %2 take the width and height in pixels and %3 the memory needed in megabytes; the \r
// splits the message into two lines.
constexpr TLangText NoMemory = {
    "Not enough memory for a picture of %1 x %2 pixels:\rit would need %3 MB.",
    "Недостаточно памяти для изображения %1 x %2 пикселей:\rпотребуется %3 МБ."};

// Calculator.
constexpr TLangText CalcTitle = {"Graphing calculator", "Графический калькулятор"};
// The arrow in each caption shows the direction of the conversion the calculator performs.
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
// Ok and its hints come from the shared menu table, like the resize tool's Save and Close texts
// above.
constexpr TLangText ShowMessage = {"Show message", "Показывать сообщения"};
constexpr TLangText Delimiter = {"Delimiter image", "Разделитель изображений"};
constexpr TLangText WidthInPixel = {"Width in pixel", "Ширина в пикселях"};
constexpr TLangText Color = {"Color", "Цвет"};
using menutexts::Ok;
using menutexts::OkHint;
using menutexts::CloseNoSaveHint;

} // namespace tooltexts

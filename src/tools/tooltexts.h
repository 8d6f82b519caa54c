// SPDX-License-Identifier: MIT
#pragma once

#include <array>

#include "core/language.h"
#include "core/menutexts.h"

// Texts of the resize tool, the calculator and the options dialog. Menu and button texts the
// main window shares come from its own table.
namespace tooltexts {

// Resize tool.
constexpr CatalogueText ResizeTitle = {"changing the image size", "изменение размера изображения"};
// The save, close and hint texts reuse the main window's menu table, so both windows show the same
// words.
constexpr CatalogueText Save = menutexts::SaveButton;
using menutexts::Close;
using menutexts::CloseButtonHint;
using menutexts::CloseHint;
using menutexts::SaveHint;
using menutexts::SaveMenu;
// Each entry pairs the English text with the Russian one.
constexpr CatalogueText Modification = {"Modification", "Модификация"};
constexpr CatalogueText Width = {"width", "ширины"};
constexpr CatalogueText Height = {"height", "высоты"};
// Hint texts keep a leading space and a trailing " |", like the other hints of this table.
constexpr CatalogueText WidthHint = {" give the new width |", " задать новую ширину |"};
constexpr CatalogueText HeightHint = {" give the new height |", " задать новую высоту |"};
constexpr CatalogueText ModifHint = {" new size in pixels |", " новый размер в пикселях |"};
constexpr CatalogueText GotoHint = {" start resizing images |", " начать изменение размера |"};
// %1 and %2 take the width and height in pixels and %3 the megabytes needed; "\r" breaks the
// message into two lines, as in the save error box.
constexpr CatalogueText NoMemory = {
    "Not enough memory for a picture of %1 x %2 pixels:\rit would need %3 MB.",
    "Недостаточно памяти для изображения %1 x %2 пикселей:\rпотребуется %3 МБ."};

// Calculator.
constexpr CatalogueText CalcTitle = {"Graphing calculator", "Графический калькулятор"};
// Labels of the calculator's two mode buttons; the pixel-to-centimetre one starts checked.
constexpr CatalogueText PixelCm = {"pixel ---> cm", "пиксель ---> см"};
constexpr CatalogueText CmPixel = {"cm ---> pixel", "см ---> пиксель"};
constexpr CatalogueText Size = {"Size", "Размер"};
// The same letters in both languages.
constexpr CatalogueText Dpi = {"DPI", "DPI"};
// SizeInPixel and SizeInCm swap between the size field and the result field when the calculator's
// mode changes.
constexpr CatalogueText SizeInPixel = {" size in pixel |", " размер в пикселях |"};
constexpr CatalogueText SizeInCm = {" size in centimeters |", " размер в сантиметрах |"};
// Shown on both the DPI label and its field.
constexpr CatalogueText DotsPerInch = {" dots per inch |", " точек на дюйм |"};

// Options dialog.
constexpr CatalogueText OptionsTitle = {"Options the job of program", "Параметры работы программы"};
constexpr CatalogueText Merging = {"Direction merging images:",
                                   "Направление объединения изображений:"};
constexpr CatalogueText Horizontally = {"Horizontally", "Горизонтально"};
constexpr CatalogueText Vertically = {"Vertically", "Вертикально"};
constexpr CatalogueText Line = {"Highlight of the line", "Выделить линии"};
// The Russian text joins its words with non-breaking spaces, so the line never wraps between them.
constexpr CatalogueText Dialog = {"Open dialog at startup",
                                  "Открыть\u00A0диалог\u00A0при\u00A0запуске"};
constexpr CatalogueText ClearList = {"Clear the list of file names after the creation of the image",
                                     "Очистить список имен файлов после создания изображения"};
constexpr CatalogueText CloseAfterSave = {"Close window after saving images",
                                          "Закрыть окно после сохранения изображения"};
constexpr CatalogueText ShowMessage = {"Show message", "Показывать сообщения"};
constexpr CatalogueText Delimiter = {"Delimiter image", "Разделитель изображений"};
constexpr CatalogueText WidthInPixel = {"Width in pixel", "Ширина в пикселях"};
constexpr CatalogueText Color = {"Color", "Цвет"};
// The layout group; the words follow the merging direction (rows or columns).
constexpr CatalogueText Layout = {"Layout of images", "Расположение изображений"};
// PerRow or PerColumn is shown according to the merging direction; 0 puts every image in a single
// row or column.
constexpr CatalogueText PerRow = {"Images in a row (0 = all in one row)",
                                  "Изображений в ряду (0 — все в одном ряду)"};
constexpr CatalogueText PerColumn = {"Images in a column (0 = all in one column)",
                                     "Изображений в столбце (0 — все в одном столбце)"};
constexpr CatalogueText AlignTitle = {"Align:", "Выравнивание:"};
// AlignInRow and AlignInColumn list the same three choices in the same order, worded for each
// direction, so one index serves both.
constexpr std::array<CatalogueText, 3> AlignInRow = {
    {{"Top, left", "Сверху, слева"}, {"Center", "По центру"}, {"Bottom, right", "Снизу, справа"}}};
constexpr std::array<CatalogueText, 3> AlignInColumn = {
    {{"Left, top", "Слева, сверху"}, {"Center", "По центру"}, {"Right, bottom", "Справа, снизу"}}};
// AlignRowHint and AlignColumnHint match the row and column wordings of the alignment choices.
constexpr CatalogueText AlignRowHint = {
    " where a lower image stands in its row, and a row that is not full |",
    " где встаёт изображение меньшей высоты в своём ряду и неполный ряд |"};
constexpr CatalogueText AlignColumnHint = {
    " where a narrower image stands in its column, and a column that is not full |",
    " где встаёт изображение меньшей ширины в своём столбце и неполный столбец |"};
constexpr CatalogueText ScaleToHeight = {"Scale the images to one height",
                                         "Приводить изображения к одной высоте"};
constexpr CatalogueText ScaleToWidth = {"Scale the images to one width",
                                        "Приводить изображения к одной ширине"};
constexpr CatalogueText MarginInPixel = {"Border around the image, in pixels",
                                         "Рамка вокруг изображения, в пикселях"};
constexpr CatalogueText FramesHeading = {"Frames and spacing", "Обводка и интервалы"};
// The lists of the frames column take their remarks to a second line, to keep it narrow.
constexpr CatalogueText LineGapRows = {"Space between rows, in pixels\n(= as between images)",
                                       "Расстояние между рядами, в пикселях\n(= как между "
                                       "изображениями)"};
// The column counterpart of LineGapRows; its remark also goes on a second line.
constexpr CatalogueText LineGapColumns = {
    "Space between columns, in pixels\n(= as between images)",
    "Расстояние между столбцами, в пикселях\n(= как между изображениями)"};
constexpr CatalogueText FrameInPixel = {"Frame around each image, in pixels",
                                        "Обводка изображений, в пикселях"};
constexpr CatalogueText FrameColor = {"Frame color", "Цвет обводки"};
constexpr CatalogueText RadiusInPixel = {"Radius of the rounded corners, in pixels",
                                         "Радиус скругления углов, в пикселях"};
constexpr CatalogueText CaptionsHeading = {"Captions", "Подписи"};
// The order of the four caption kinds matters, because a chosen kind is referred to by its
// position in this array.
constexpr std::array<CatalogueText, 4> CaptionKinds = {{{"None", "Нет"},
                                                        {"File name", "Имя файла"},
                                                        {"Number", "Номер"},
                                                        {"Typed text", "Введенный текст"}}};
constexpr CatalogueText CaptionKindLabel = {"What each image is captioned with", "Что в подписи"};
// The two caption places, below the image or drawn over its lower edge, kept in this order.
constexpr std::array<CatalogueText, 2> CaptionPlaces = {
    {{"Below the image", "Под изображением"}, {"Over its lower edge", "Поверх нижнего края"}}};
constexpr CatalogueText CaptionPlaceLabel = {"Where the caption goes", "Где стоит подпись"};
constexpr CatalogueText CaptionFontDefault = {"Standard", "Стандартный"};
constexpr CatalogueText CaptionFontLabel = {"Font", "Шрифт"};
// The "\n" moves the remark to a second line, as for the other lists of the frames column.
constexpr CatalogueText CaptionSizeLabel = {"Letter size, in pixels\n(= 4 % of the image size)",
                                            "Размер букв, в пикселях\n(= 4 % размера изображения)"};
constexpr CatalogueText CaptionColorLabel = {"Caption color", "Цвет подписи"};
using menutexts::CloseNoSaveHint;
using menutexts::Ok;
using menutexts::OkHint;

} // namespace tooltexts

// SPDX-License-Identifier: MIT
#pragma once

#include "core/language.h"

// Catalogue entries for seeing pictures and moving them in and out: zoom, the preview's fit,
// the clipboard, smooth scaling and list thumbnails.
namespace displaytexts {
constexpr CatalogueText Zoom = {"Zoom", "Масштаб"};
constexpr CatalogueText ZoomHint = {"picture scale functions", "функции масштаба изображения"};
constexpr CatalogueText ZoomIn = {"Zoom In", "Увеличить"};
constexpr CatalogueText ZoomInHint = {"show the picture larger", "показать изображение крупнее"};
constexpr CatalogueText ZoomOut = {"Zoom Out", "Уменьшить"};
constexpr CatalogueText ZoomOutHint = {"show the picture smaller", "показать изображение мельче"};
constexpr CatalogueText FitToWindow = {"Fit to Window", "Вписать в окно"};
constexpr CatalogueText FitToWindowHint = {"show the whole picture, never larger than 1:1",
                                           "показать изображение целиком, не крупнее 1:1"};
constexpr CatalogueText ActualSize = {"Actual Size (1:1)", "Исходный размер (1:1)"};
constexpr CatalogueText ActualSizeHint = {
    "show every pixel of the picture as one pixel of the screen",
    "показать каждый пиксель изображения одним пикселем экрана"};
// The viewer's status line: "Scale: 25%".
constexpr CatalogueText ScaleStatus = {"Scale: %1%", "Масштаб: %1%"};
// The main window's preview toggle.
constexpr CatalogueText FitPreview = {"Fit Preview to Window", "Вписать просмотр в окно"};
constexpr CatalogueText FitPreviewHint = {
    "show the selected picture whole or at 1:1",
    "показать выбранное изображение целиком или в масштабе 1:1"};
// The same toggle on the toolbar, beside Exit, Open and Browsing; its hint is a tooltip only.
constexpr CatalogueText FitButton = {"Fit", "Вписать"};
constexpr CatalogueText FitButtonHint = {
    " click here to show the picture whole or at 1:1 |",
    " нажмите здесь, чтобы показать изображение целиком или в масштабе 1:1 |"};

constexpr CatalogueText Edit = {"Edit", "Правка"};
constexpr CatalogueText Copy = {"Copy", "Копировать"};
constexpr CatalogueText CopyHint = {"put the merged picture on the clipboard",
                                    "поместить объединённое изображение в буфер обмена"};
constexpr CatalogueText Paste = {"Paste", "Вставить"};
constexpr CatalogueText PasteHint = {"add the picture from the clipboard to the end of the list",
                                     "добавить изображение из буфера обмена в конец списка"};
// The name of a pasted picture: "Clipboard 1", "Clipboard 2", ...
constexpr CatalogueText ClipboardName = {"Clipboard %1", "Буфер обмена %1"};

constexpr CatalogueText Smooth = {"Smooth scaling", "Плавное масштабирование"};
constexpr CatalogueText SmoothHint = {
    " average pixels when a picture shrinks and blend them when it grows; \r"
    " best for photos, off for pixel art and screenshots |",
    " усреднять пиксели при уменьшении и сглаживать при увеличении; \r"
    " лучше для фотографий, выключите для пиксельной графики и снимков экрана |"};
// The options dialog's group for the two switches below.
constexpr CatalogueText Viewing = {"Viewing", "Просмотр"};
constexpr CatalogueText LargeThumbnails = {"Large thumbnails in the list",
                                           "Крупные миниатюры в списке"};
constexpr CatalogueText LargeThumbnailsHint = {
    " taller list rows with larger pictures |",
    " более высокие строки списка с крупными миниатюрами |"};
// The options dialog's group for colour management.
constexpr CatalogueText Colour = {"Color", "Цвет"};
constexpr CatalogueText ColourManagement = {"Use the pictures' color profiles and DPI",
                                            "Учитывать цветовые профили и DPI изображений"};
} // namespace displaytexts

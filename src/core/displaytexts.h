// SPDX-License-Identifier: MIT
#pragma once

#include "core/language.h"

// Catalogue entries for seeing pictures and moving them in and out: zoom, the preview's fit,
// the clipboard, smooth scaling and list thumbnails.
namespace displaytexts {
constexpr TLangText Zoom = {"Zoom", "Масштаб"};
constexpr TLangText ZoomHint = {"picture scale functions", "функции масштаба изображения"};
constexpr TLangText ZoomIn = {"Zoom In", "Увеличить"};
constexpr TLangText ZoomInHint = {"show the picture larger", "показать изображение крупнее"};
constexpr TLangText ZoomOut = {"Zoom Out", "Уменьшить"};
constexpr TLangText ZoomOutHint = {"show the picture smaller", "показать изображение мельче"};
constexpr TLangText FitToWindow = {"Fit to Window", "Вписать в окно"};
constexpr TLangText FitToWindowHint = {"show the whole picture, never larger than 1:1",
                                       "показать изображение целиком, не крупнее 1:1"};
constexpr TLangText ActualSize = {"Actual Size (1:1)", "Исходный размер (1:1)"};
constexpr TLangText ActualSizeHint = {"show every pixel of the picture as one pixel of the screen",
                                      "показать каждый пиксель изображения одним пикселем экрана"};
// The viewer's status line: "Scale: 25%".
constexpr TLangText ScaleStatus = {"Scale: %1%", "Масштаб: %1%"};
// The main window's preview toggle.
constexpr TLangText FitPreview = {"Fit Preview to Window", "Вписать просмотр в окно"};
constexpr TLangText FitPreviewHint = {"show the selected picture whole or at 1:1",
                                      "показать выбранное изображение целиком или в масштабе 1:1"};

constexpr TLangText Edit = {"Edit", "Правка"};
constexpr TLangText Copy = {"Copy", "Копировать"};
constexpr TLangText CopyHint = {"put the merged picture on the clipboard",
                                "поместить объединённое изображение в буфер обмена"};
constexpr TLangText Paste = {"Paste", "Вставить"};
constexpr TLangText PasteHint = {"add the picture from the clipboard to the end of the list",
                                 "добавить изображение из буфера обмена в конец списка"};
// The name of a pasted picture: "Clipboard 1", "Clipboard 2", ...
constexpr TLangText ClipboardName = {"Clipboard %1", "Буфер обмена %1"};

constexpr TLangText Smooth = {"Smooth scaling", "Плавное масштабирование"};
constexpr TLangText SmoothHint = {
    " average pixels when a picture shrinks and blend them when it grows; \r"
    " best for photos, off for pixel art and screenshots |",
    " усреднять пиксели при уменьшении и сглаживать при увеличении; \r"
    " лучше для фотографий, выключите для пиксельной графики и снимков экрана |"};
constexpr TLangText LargeThumbnails = {"Large thumbnails in the list",
                                       "Крупные миниатюры в списке"};
constexpr TLangText LargeThumbnailsHint = {" taller list rows with larger pictures |",
                                           " более высокие строки списка с крупными миниатюрами |"};
} // namespace displaytexts

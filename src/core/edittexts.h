// SPDX-License-Identifier: MIT
#pragma once

#include "core/language.h"

// The main window's undo, picture edit and project commands: captions and hints, which the
// keyboard shortcuts list shows too.
namespace edittexts {
// Each entry holds the English text, then the Russian one; hints are lower-case phrases with no
// closing full stop, unlike the captions.
constexpr CatalogueText UndoHint = {"undo the last change of the list",
                                    "отменить последнее изменение списка"};
constexpr CatalogueText RedoHint = {"redo the change undone last",
                                    "повторить последнее отмененное изменение"};
// The shortcuts list's short names of Undo and Redo.
constexpr CatalogueText UndoKey = {"Undo the last change", "Отменить изменение"};
// Unlike the hints, the shortcuts list's names start with a capital letter.
constexpr CatalogueText RedoKey = {"Redo the undone change", "Повторить изменение"};
// Captions that lead to a dialog or file chooser end in an ellipsis (Crop by numbers..., Open
// project...); the others, such as Turn right or Crop, do not.
constexpr CatalogueText TurnRight = {"Turn right", "Повернуть вправо"};
constexpr CatalogueText TurnRightHint = {"turn the selected picture clockwise",
                                         "повернуть выбранное изображение по часовой стрелке"};
constexpr CatalogueText TurnLeft = {"Turn left", "Повернуть влево"};
constexpr CatalogueText TurnLeftHint = {"turn the selected picture counter-clockwise",
                                        "повернуть выбранное изображение против часовой стрелки"};
// The two mirror commands differ only in the axis: left to right swaps the sides, top to bottom
// swaps top and bottom.
constexpr CatalogueText MirrorLeftRight = {"Mirror left to right", "Отразить слева направо"};
constexpr CatalogueText MirrorLeftRightHint = {"mirror the selected picture left to right",
                                               "отразить выбранное изображение слева направо"};
constexpr CatalogueText MirrorTopBottom = {"Mirror top to bottom", "Отразить сверху вниз"};
constexpr CatalogueText MirrorTopBottomHint = {"mirror the selected picture top to bottom",
                                               "отразить выбранное изображение сверху вниз"};
// Crop draws a frame on the preview; the same key in the frame asks for exact numbers.
constexpr CatalogueText Crop = {"Crop", "Обрезать"};
constexpr CatalogueText CropHint = {"crop the selected picture with a frame on the preview",
                                    "обрезать выбранное изображение рамкой на просмотре"};
// CropFrameHint spells out Enter, Esc and Ctrl+Shift+X in both languages, so a changed key binding
// means changing both of its strings too.
constexpr CatalogueText CropNumbers = {"Crop by numbers...", "Обрезать по размерам..."};
constexpr CatalogueText CropNumbersHint = {
    "crop the selected picture to a rectangle given in pixels",
    "обрезать выбранное изображение по прямоугольнику, заданному в пикселях"};
// The status line while the crop frame is shown.
constexpr CatalogueText CropFrameHint = {
    "Drag the frame; Enter crops, Esc cancels, Ctrl+Shift+X gives exact numbers",
    "Перетащите рамку; Enter — обрезать, Esc — отмена, Ctrl+Shift+X — точные размеры"};
// The crop frame's keys in the shortcuts list.
constexpr CatalogueText ArrowKeys = {"Arrows", "Стрелки"};
// Key names for the shortcuts list; the Russian one translates only the word for arrows and keeps
// Shift as printed on the keyboard.
constexpr CatalogueText ShiftArrowKeys = {"Shift+Arrows", "Shift+Стрелки"};
// Every crop frame entry begins with the same prefix in each language, naming the mode in which
// the key works.
constexpr CatalogueText CropFrameEnterKey = {"Crop frame: crop the picture",
                                             "Рамка обрезки: обрезать изображение"};
constexpr CatalogueText CropFrameEscapeKey = {"Crop frame: leave without cropping",
                                              "Рамка обрезки: выйти без обрезки"};
constexpr CatalogueText CropFrameArrowKeys = {"Crop frame: move by a pixel",
                                              "Рамка обрезки: сдвинуть на пиксель"};
// The step of 10 pixels is written into both texts rather than passed as a placeholder, so it must
// agree with the step the frame actually moves by.
constexpr CatalogueText CropFrameShiftArrowKeys = {"Crop frame: move by 10 pixels",
                                                   "Рамка обрезки: сдвинуть на 10 пикселей"};
constexpr CatalogueText CropFrameNumbersKey = {"Crop frame: exact numbers",
                                               "Рамка обрезки: точные размеры"};
// Reset takes back all three kinds of edit named in its hint: turns, mirrors and crop.
constexpr CatalogueText ResetEdits = {"Reset edits", "Сбросить правки"};
constexpr CatalogueText ResetEditsHint = {"take back the turns, mirrors and crop of the picture",
                                          "убрать повороты, отражения и обрезку изображения"};
// Opening and saving a project both cover the list together with its edits and settings, as the
// hints tell the user.
constexpr CatalogueText OpenProject = {"Open project...", "Открыть проект..."};
constexpr CatalogueText OpenProjectHint = {"open a saved list with its edits and settings",
                                           "открыть сохраненный список с правками и настройками"};
constexpr CatalogueText SaveProject = {"Save project...", "Сохранить проект..."};
constexpr CatalogueText SaveProjectHint = {"save the list with its edits and settings",
                                           "сохранить список с правками и настройками"};
constexpr CatalogueText RecentProjects = {"Recent projects", "Недавние проекты"};
constexpr CatalogueText RecentProjectsHint = {"open a project used lately",
                                              "открыть недавно использованный проект"};
// The pattern in parentheses is what the file dialog matches names against; it stays unchanged in
// both languages.
constexpr CatalogueText ProjectFilter = {"Quiltora projects (*.quiltora)",
                                         "Проекты Quiltora (*.quiltora)"};
// The catch-all filter lets a file with another extension still be chosen.
constexpr CatalogueText AllFilesFilter = {"All files (*)", "Все файлы (*)"};
// The crop dialog.
constexpr CatalogueText CropTitle = {"Crop", "Обрезка"};
// Left and Top give the rectangle's corner and Width and Height its size, in pixels of the
// picture; every label ends in a colon in both languages.
constexpr CatalogueText CropLeft = {"Left:", "Слева:"};
constexpr CatalogueText CropTop = {"Top:", "Сверху:"};
constexpr CatalogueText CropWidth = {"Width:", "Ширина:"};
constexpr CatalogueText CropHeight = {"Height:", "Высота:"};
// %1 and %2 are filled in number order, so the first value given lands before the x.
constexpr CatalogueText CropPictureSize = {"The picture is %1 x %2 pixels.",
                                           "Размер изображения %1 x %2 пикселей."};
// Names the choice of the whole picture as the rectangle in the crop dialog.
constexpr CatalogueText CropWhole = {"Whole picture", "Целиком"};
} // namespace edittexts

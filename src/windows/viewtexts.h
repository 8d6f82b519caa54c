// SPDX-License-Identifier: MIT
#pragma once

#include "core/language.h"
#include "core/menutexts.h"

// Texts of the viewer, the save dialog, the format parameters window and the target size
// dialog.
namespace viewtexts {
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
using menutexts::Close;
// Save is the menu catalogue's SaveMenu text under the name the viewer uses; the other shared
// texts keep their names through using declarations.
constexpr CatalogueText Save = menutexts::SaveMenu;
using menutexts::SaveHint;
using menutexts::CloseHint;
constexpr CatalogueText Image = {"Image", "Изображение"};
constexpr CatalogueText ImageHint = {"image functions", "функции изображения"};
using menutexts::Resize;
// The %s takes a word such as HeightWord or WidthWord, whose Russian forms (высоты, ширины) are in
// the case that изменение needs.
constexpr CatalogueText ResizeHint = {"resize the %s of the image", "изменение %s изображения"};
constexpr CatalogueText ResizeOffHint = {
    "not available: the images keep their own sizes (scaling is off in the options)",
    "недоступно: изображения сохраняют свои размеры (масштабирование выключено в параметрах)"};
constexpr CatalogueText HeightWord = {"height", "высоты"};
constexpr CatalogueText WidthWord = {"width", "ширины"};
using menutexts::SaveButton;
using menutexts::CloseButtonHint;
constexpr CatalogueText SizeTitle = {"The size of the merged images",
                                     "Размер объединенного изображения"};
// ViewTitle ends in a space, and in Russian in the preposition по, so Horizontally or Vertically
// can be appended as is: View the merged image horizontally.
constexpr CatalogueText ViewTitle = {"View the merged image ",
                                     "Просмотр объединеных изображений по "};
constexpr CatalogueText Horizontally = {"horizontally", "горизонтали"};
constexpr CatalogueText Vertically = {"vertically", "вертикали"};

// The save dialog.
using menutexts::SelectSourceFile;

// The format parameters window.
constexpr CatalogueText ParamsTitle = {"Image saving options", "Опции сохранения изображения"};
constexpr CatalogueText SaveTransparency = {"Save color transparency",
                                            "Сохранить прозрачность цвета"};
// The %s takes one of the YesNo texts; the leading space and the closing bar belong to the caption
// in both languages.
constexpr CatalogueText ClickMeToSet = {" click me to set %s |",
                                        " нажмите здесь, чтобы установить %s |"};
// Four strings in this order: English and Russian for YES, then English and Russian for NO.
constexpr CatalogueToggleText YesNo = {"“YES”", "“ДА”", "“NO”", "“НЕТ”"};
constexpr CatalogueText Low = {"Low", "Низкое"};
constexpr CatalogueText High = {"High", "Высокое"};
constexpr CatalogueText Quality = {"Compression quality", "Качество сжатия"};
constexpr CatalogueText Level = {"Compression level", "Степень сжатия"};
constexpr CatalogueText LevelNone = {"None", "Нет"};
constexpr CatalogueText LevelBest = {"Best", "Лучшее"};
constexpr CatalogueText Lossless = {"Lossless compression", "Сжатие без потерь"};

// The target size dialog.
constexpr CatalogueText TargetTitle = {"Changing the image size", "Изменение размера изображения"};
// The %s takes VerticallyWord or HorizontallyWord, which repeat the texts of Vertically and
// Horizontally under this dialog's own names; their Russian forms fit after по.
constexpr CatalogueText TargetCaption = {"Size of image %s in pixels",
                                         "Размер изображения по %s в пикселях"};
constexpr CatalogueText VerticallyWord = {"vertically", "вертикали"};
constexpr CatalogueText HorizontallyWord = {"horizontally", "горизонтали"};
using menutexts::Ok;
using menutexts::OkHint;
using menutexts::CloseNoSaveHint;
} // namespace viewtexts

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
constexpr TLangText Save = menutexts::SaveMenu;
using menutexts::SaveHint;
using menutexts::CloseHint;
constexpr TLangText Image = {"Image", "Изображение"};
constexpr TLangText ImageHint = {"image functions", "функции изображения"};
using menutexts::Resize;
constexpr TLangText ResizeHint = {"resize the %s of the image", "изменение %s изображения"};
constexpr TLangText HeightWord = {"height", "высоты"};
constexpr TLangText WidthWord = {"width", "ширины"};
using menutexts::SaveButton;
using menutexts::CloseButtonHint;
constexpr TLangText SizeTitle = {"The size of the merged images",
                                 "Размер объединенного изображения"};
constexpr TLangText ViewTitle = {"View the merged image ", "Просмотр объединеных изображений по "};
constexpr TLangText Horizontally = {"horizontally", "горизонтали"};
constexpr TLangText Vertically = {"vertically", "вертикали"};

// The save dialog.
using menutexts::SelectSourceFile;

// The format parameters window.
constexpr TLangText ParamsTitle = {"Image saving options", "Опции сохранения изображения"};
constexpr TLangText SaveTransparency = {"Save color transparency", "Сохранить прозрачность цвета"};
constexpr TLangText ClickMeToSet = {" click me to set %s |", " нажмите здесь, чтобы установить %s |"};
constexpr TLangToggleText YesNo = {"“YES”", "“ДА”", "“NO”", "“НЕТ”"};
constexpr TLangText Low = {"Low", "Низкое"};
constexpr TLangText High = {"High", "Высокое"};
constexpr TLangText Quality = {"Compression quality", "Качество сжатия"};
constexpr TLangText Level = {"Compression level", "Степень сжатия"};
constexpr TLangText LevelNone = {"None", "Нет"};
constexpr TLangText LevelBest = {"Best", "Лучшее"};

// The target size dialog.
constexpr TLangText TargetTitle = {"Changing the image size", "Изменение размера изображения"};
constexpr TLangText TargetCaption = {"Size of image %s in pixels",
                                     "Размер изображения по %s в пикселях"};
constexpr TLangText VerticallyWord = {"vertically", "вертикали"};
constexpr TLangText HorizontallyWord = {"horizontally", "горизонтали"};
using menutexts::Ok;
using menutexts::OkHint;
using menutexts::CloseNoSaveHint;
} // namespace viewtexts

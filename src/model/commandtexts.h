// SPDX-License-Identifier: MIT
#pragma once

#include "core/language.h"

// Names of the list's changes as the Edit menu shows them after "Undo" and "Redo"; the
// Russian ones are the nouns that follow "Отменить" and "Повторить".
namespace commandtexts {
constexpr CatalogueText Undo = {"Undo", "Отменить"};
constexpr CatalogueText Redo = {"Redo", "Повторить"};
// "Undo Delete": the command and the change it applies to.
constexpr CatalogueText UndoNamed = {"Undo %1", "Отменить %1"};
constexpr CatalogueText RedoNamed = {"Redo %1", "Повторить %1"};
constexpr CatalogueText Open = {"Open", "открытие"};
constexpr CatalogueText Paste = {"Paste", "вставку"};
constexpr CatalogueText Delete = {"Delete", "удаление"};
constexpr CatalogueText New = {"New", "очистку списка"};
constexpr CatalogueText Move = {"Move", "перемещение"};
constexpr CatalogueText TurnRight = {"Turn Right", "поворот вправо"};
constexpr CatalogueText TurnLeft = {"Turn Left", "поворот влево"};
constexpr CatalogueText MirrorLeftRight = {"Mirror Left to Right", "отражение слева направо"};
constexpr CatalogueText MirrorTopBottom = {"Mirror Top to Bottom", "отражение сверху вниз"};
constexpr CatalogueText Crop = {"Crop", "обрезку"};
constexpr CatalogueText ResetEdits = {"Reset Edits", "сброс правок"};
constexpr CatalogueText Caption = {"Caption", "изменение подписи"};
constexpr CatalogueText OpenProject = {"Open Project", "открытие проекта"};
} // namespace commandtexts

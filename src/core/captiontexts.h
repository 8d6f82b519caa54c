// SPDX-License-Identifier: MIT
#pragma once

#include "core/language.h"

// A picture's own caption: the command that types it and its small dialog.
namespace captiontexts {
constexpr CatalogueText Caption = {"Caption...", "Подпись..."};
constexpr CatalogueText CaptionHint = {"type the caption of the selected picture",
                                       "ввести подпись к выбранному изображению"};
constexpr CatalogueText CaptionTitle = {"Caption", "Подпись"};
constexpr CatalogueText CaptionOf = {"Caption of “%1”:", "Подпись к “%1”:"};
constexpr CatalogueText CaptionEmptyNote = {
    "If left empty, the name in the list is used.",
    "Если оставить поле пустым, подписью будет имя в списке."};
constexpr CatalogueText CaptionKindNote = {
    "It shows on the sheet when Options set captions to “Typed text”.",
    "На листе она видна, если в параметрах для подписей выбран “Введенный текст”."};
} // namespace captiontexts

// SPDX-License-Identifier: MIT
#pragma once

#include "core/language.h"

// Texts of the composition and of saving.
namespace composetexts {
constexpr TLangText CantAllocate = {"Can't allocate memory for result image!",
                                    "Не удается выделить память для результирующего изображения!"};
constexpr TLangText OutOfMemory = {"Out of memory", "Не хватает памяти"};
constexpr TLangText UnableToSave = {"Unable to save the picture",
                                    "Не удается сохранить изображение"};
// Shown in both size labels when the result could not be allocated.
constexpr const char *UnknownSize = "?????";
} // namespace composetexts

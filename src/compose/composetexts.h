// SPDX-License-Identifier: MIT
#pragma once

#include "core/language.h"

// Texts of the composition and of saving.
namespace composetexts {
constexpr CatalogueText CantAllocate = {
    "Can't allocate memory for result image!",
    "Не удается выделить память для результирующего изображения!"};
constexpr CatalogueText OutOfMemory = {"Out of memory", "Не хватает памяти"};
constexpr CatalogueText UnableToSave = {"Unable to save the picture",
                                        "Не удается сохранить изображение"};
// Asked when the format's extension turns the chosen name into one that already exists.
constexpr CatalogueText ReplaceExisting = {
    "The file %s already exists.\rDo you want to replace it?",
    "Файл %s уже существует.\rЗаменить его?"};
// Asked again when the chosen name lies in a folder that does not exist.
constexpr CatalogueText NoSuchFolder = {
    "The folder %s does not exist.\rPlease check the name and try again.",
    "Папка %s не существует.\rПроверьте имя и попробуйте снова."};
// A save refused because the picture is larger than its format allows.
constexpr CatalogueText TooLargeForFormat = {
    "The picture, %1 x %2 pixels, is too large for %3, which holds at most %4 pixels a side.",
    "Изображение размером %1 x %2 пикселей слишком велико для формата %3: в нём не больше %4 "
    "пикселей по каждой стороне."};
// Shown in both size labels when the result could not be allocated.
constexpr const char *UnknownSize = "?????";
} // namespace composetexts

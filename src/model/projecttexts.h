// SPDX-License-Identifier: MIT
#pragma once

#include "core/language.h"

// Texts of project files: the reasons a project is refused and the pictures it lost.
namespace projecttexts {
// Each text gives English, then Russian. refuse fills %1 with the project path and %2 with the
// reason, and \r breaks the lines.
constexpr CatalogueText CannotOpen = {"The project cannot be opened:\r%1\r\r%2",
                                      "Не удается открыть проект:\r%1\r\r%2"};
// Laid out like CannotOpen, for failures when saving.
constexpr CatalogueText CannotSave = {"The project cannot be saved:\r%1\r\r%2",
                                      "Не удается сохранить проект:\r%1\r\r%2"};
constexpr CatalogueText NotReadable = {"the file cannot be read", "файл не удается прочитать"};
constexpr CatalogueText TooLarge = {"the file is too large for a project",
                                    "файл слишком велик для проекта"};
// %1 gets the parser's error text and its byte offset.
constexpr CatalogueText NotJson = {"the file is damaged (not JSON: %1)",
                                   "файл поврежден (это не JSON: %1)"};
constexpr CatalogueText NotProject = {"the file is not a Quiltora project",
                                      "файл не является проектом Quiltora"};
// %1 is the version written in the file and %2 is kProjectVersion. This is checked before any
// field, so it wins over every other reason.
constexpr CatalogueText NewerVersion = {
    "the project was saved by a newer version of Quiltora (format %1; this version reads up to %2)",
    "проект сохранен более новой версией Quiltora (формат %1; эта версия читает до %2)"};
// FieldReader::fail fills %1 with "where.key: what", and "what" is one of the texts that follow.
constexpr CatalogueText Damaged = {"the file is damaged (%1)", "файл поврежден (%1)"};
// What a damaged field holds instead of what it should.
constexpr CatalogueText NumberExpected = {"a whole number is expected", "ожидается целое число"};
// Used both for numbers outside a field's bounds, such as a non-whole value or a caption size from
// 1 to 5.
constexpr CatalogueText OutOfRange = {"the number is out of range",
                                      "число вне допустимых пределов"};
constexpr CatalogueText BooleanExpected = {"true or false is expected", "ожидается true или false"};
constexpr CatalogueText TextExpected = {"a text is expected", "ожидается текст"};
constexpr CatalogueText ObjectExpected = {"an object is expected", "ожидается объект"};
constexpr CatalogueText ListExpected = {"a list is expected", "ожидается список"};
constexpr CatalogueText EmptyPath = {"the path is empty", "путь пуст"};
constexpr CatalogueText DirectionExpected = {"horizontal or vertical is expected",
                                             "ожидается horizontal или vertical"};
// Refused for anything but '#' followed by six hex digits.
constexpr CatalogueText ColourExpected = {"a colour #RRGGBB is expected", "ожидается цвет #RRGGBB"};
constexpr CatalogueText AlignExpected = {"start, centre or end is expected",
                                         "ожидается start, centre или end"};
constexpr CatalogueText CaptionKindExpected = {"none, name, number or text is expected",
                                               "ожидается none, name, number или text"};
constexpr CatalogueText CaptionPlaceExpected = {"below or over is expected",
                                                "ожидается below или over"};
constexpr CatalogueText CropExpected = {"[x, y, width, height] is expected",
                                        "ожидается [x, y, ширина, высота]"};
// Used when PictureEdits::fromParts gives nothing for a picture's turns, mirror, crop and saved
// size.
constexpr CatalogueText CropOutside = {"the crop lies outside the picture",
                                       "обрезка выходит за пределы изображения"};
constexpr CatalogueText OutOfMemory = {"not enough memory", "недостаточно памяти"};
constexpr CatalogueText SomeLeftOut = {"Some pictures of the project were not opened:",
                                       "Некоторые изображения проекта не открыты:"};
constexpr CatalogueText SomeChanged = {
    "Some pictures changed after the project was saved:",
    "Некоторые изображения изменились после сохранения проекта:"};
constexpr CatalogueText Missing = {"not found", "не найден"};
constexpr CatalogueText NotPicture = {"cannot be opened as a picture",
                                      "не открывается как изображение"};
// Its wording matches the header's rule that a changed picture keeps its file but loses the edits
// that no longer fit its size.
constexpr CatalogueText EditsDropped = {"changed size; its turns and crop were left out",
                                        "изменился размер; поворот и обрезка не применены"};
constexpr CatalogueText FileChanged = {"changed", "изменен"};
} // namespace projecttexts

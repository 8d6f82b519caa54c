// SPDX-License-Identifier: MIT
#pragma once

#include "core/language.h"

// Texts of the image list's reports.
namespace listtexts {
// Each text pairs the English words with the Russian ones.
constexpr CatalogueText ErrorLoading = {"Error loading", "Ошибка при загрузке"};
// Names given on the command line that cannot be opened as pictures.
constexpr CatalogueText SkippedHeading = {"Skipped, as they cannot be opened as pictures:",
                                          "Пропущены, так как их нельзя открыть как изображения:"};
// These reasons concern the named path itself rather than what the file holds.
constexpr CatalogueText NotFound = {"not found", "не найден"};
constexpr CatalogueText IsFolder = {"a folder", "папка"};
constexpr CatalogueText NotRegularFile = {"not a regular file (a pipe, device or socket)",
                                          "не обычный файл (канал, устройство или сокет)"};
constexpr CatalogueText SecondProject = {"another project; only the first one named is opened",
                                         "ещё один проект; открывается только первый указанный"};
// Why a picture could not be loaded: the line under "Error loading" and after a skipped name.
constexpr CatalogueText ReasonTruncated = {"the file is cut short (truncated)",
                                           "файл обрезан (неполный)"};
// Chosen when the library text starts with "the file is empty".
constexpr CatalogueText ReasonEmpty = {"the file is empty", "файл пуст"};
// Chosen when the file's first bytes match no known picture format, whatever its extension.
constexpr CatalogueText ReasonNotAPicture = {"not a picture of a type the program opens",
                                             "не изображение открываемого программой типа"};
// Chosen when the library rejects the extension but the file's first bytes look like a picture.
constexpr CatalogueText ReasonUnknownExtension = {
    "the name's extension is not that of a picture type the program opens",
    "расширение имени не относится к открываемым программой типам изображений"};
// %1 is the library text after its first ": ", or all of it when there is none.
constexpr CatalogueText ReasonUnsupportedVariant = {"an unsupported variant of the format (%1)",
                                                    "неподдерживаемая разновидность формата (%1)"};
// Chosen for failed allocations or memory words in the library text that name no pixel size.
constexpr CatalogueText ReasonTooLarge = {"the picture is too large for the memory available",
                                          "изображение слишком велико для доступной памяти"};
// %1 and %2 are the width and height read from "(W x H pixels)" in the library text.
constexpr CatalogueText ReasonTooManyPixels = {"the picture is too large (%1 x %2 pixels)",
                                               "изображение слишком велико (%1 x %2 пикселей)"};
// Chosen only for an existing regular file that cannot be opened and that QFileInfo reports
// unreadable.
constexpr CatalogueText ReasonNoPermission = {"unreadable: no permission to read the file",
                                              "не читается: нет прав на чтение файла"};
} // namespace listtexts

// SPDX-License-Identifier: MIT
#pragma once

#include "core/language.h"

// Texts of the image list's reports.
namespace listtexts {
constexpr CatalogueText ErrorLoading = {"Error loading", "Ошибка при загрузке"};
// Names given on the command line that cannot be opened as pictures.
constexpr CatalogueText SkippedHeading = {"Skipped, as they cannot be opened as pictures:",
                                          "Пропущены, так как их нельзя открыть как изображения:"};
constexpr CatalogueText NotFound = {"not found", "не найден"};
constexpr CatalogueText IsFolder = {"a folder", "папка"};
constexpr CatalogueText NotRegularFile = {"not a regular file (a pipe, device or socket)",
                                          "не обычный файл (канал, устройство или сокет)"};
} // namespace listtexts

// SPDX-License-Identifier: MIT
#pragma once

#include "core/language.h"

// Catalogue entries for a settings file that cannot be used: the one start-up notice and the
// reason it names.
namespace settingstexts {
// %1: the settings file; %2: the reason below.
constexpr CatalogueText NotSavedNotice = {
    "The settings file cannot be used:\r%1\r%2.\r\rSettings will not be saved in this session.",
    "Файл настроек нельзя использовать:\r%1\r%2.\r\rВ этом сеансе настройки не будут "
    "сохранены."};
// %1: the unusable file; %2: the reason; %3: the file used instead.
constexpr CatalogueText MovedNotice = {
    "The settings file cannot be used:\r%1\r%2.\r\rSettings are read from and saved to\r%3",
    "Файл настроек нельзя использовать:\r%1\r%2.\r\rНастройки читаются и сохраняются в файле\r%3"};
constexpr CatalogueText ReasonFolder = {"A folder has this name",
                                        "Под этим именем находится папка"};
constexpr CatalogueText ReasonNotAFile = {"It is not an ordinary file (a pipe, socket or device)",
                                          "Это не обычный файл (канал, сокет или устройство)"};
constexpr CatalogueText ReasonMissingTarget = {"It is a link to a file that does not exist",
                                               "Это ссылка на несуществующий файл"};
} // namespace settingstexts

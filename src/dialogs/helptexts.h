// SPDX-License-Identifier: MIT
#pragma once

#include "core/language.h"
#include "core/menutexts.h"

// Catalogue texts of the About, description and keyboard shortcuts windows.
namespace helptexts {

// Reuses the menu's close-button hint so both places read alike; each CatalogueText lists the
// English text first and the Russian second.
constexpr CatalogueText CloseHint = menutexts::CloseButtonHint;
constexpr CatalogueText Close = {"Close", "Закрыть"};

constexpr CatalogueText HomePageHint = {"open the homepage", "открыть домашнюю страницу"};
constexpr CatalogueText SendMailHint = {"send eMail", "отправить eMail"};
// Both languages keep the same curly quotes around the window name.
constexpr CatalogueText SystemInfoHint = {"view “System Information”",
                                       "просмотр “Сведений о системе”"};
// The \r splits the message into two lines at the same point in both languages.
constexpr CatalogueText LoadPageFailed = {
    "Unable to start «Load Page»\rMake sure you have it properly set-up on your system",
    "Невозможно запустить «Загрузку страницы»\rУбедитесь, что она правильно настроена в "
    "вашей системе"};

constexpr CatalogueText DescriptionTitle = {"Brief description of program",
                                            "Краткое описание программы"};

// The title and the two column headers of the keyboard shortcuts table.
constexpr CatalogueText KeysTitle = {"Available keyboard shortcuts", "Доступные сочетания клавиш"};
constexpr CatalogueText KeyColumn = {"Key", "Клавиша"};
constexpr CatalogueText ActionColumn = {"Action", "Действие"};

} // namespace helptexts

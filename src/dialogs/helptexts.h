// SPDX-License-Identifier: MIT
#pragma once

#include "core/language.h"
#include "core/menutexts.h"

// Catalogue texts of the About, description and keyboard shortcuts windows.
namespace helptexts {

constexpr TLangText CloseHint = menutexts::CloseButtonHint;
constexpr TLangText Close = {"Close", "Закрыть"};

constexpr TLangText HomePageHint = {"open the homepage", "открыть домашнюю страницу"};
constexpr TLangText SendMailHint = {"send eMail", "отправить eMail"};
constexpr TLangText SysInfoHint = {"view “System Information”", "просмотр “Сведений о системе”"};
constexpr TLangText LoadPageFailed = {
    "Unable to start «Load Page»\rMake sure you have it properly set-up on your system",
    "Невозможно запустить «Загрузку страницы»\rУбедитесь, что она правильно настроена в "
    "вашей системе"};

constexpr TLangText DescriptionTitle = {"Brief description of program",
                                        "Краткое описание программы"};

constexpr TLangText KeysTitle = {"Available keyboard shortcuts", "Доступные сочетания клавиш"};
constexpr TLangText KeyColumn = {"Key", "Клавиша"};
constexpr TLangText ActionColumn = {"Action", "Действие"};

} // namespace helptexts

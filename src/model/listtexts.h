// SPDX-License-Identifier: MIT
#pragma once

#include "core/language.h"

// Texts of the image list's reports.
namespace listtexts {
constexpr TLangText ErrorLoading = {"Error loading", "Ошибка при загрузке"};
} // namespace listtexts

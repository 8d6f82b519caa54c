// SPDX-License-Identifier: MIT
#pragma once

// Internal to the argument parser: the checks of option values, shared by mergeargs.cpp and
// mergeargs_values.cpp.

#include <cstdint>
#include <map>
#include <optional>

#include <QString>

#include "cli/editrequest.h"
#include "compose/captions.h"
#include "compose/mergelayout.h"

namespace argvalues {

std::optional<std::int64_t> parseNumber(const QString &text, std::int64_t low, std::int64_t high);
std::optional<std::uint32_t> parseColour(const QString &text);
std::optional<LineAlign> parseAlign(const QString &text);
std::optional<CaptionKind> parseCaptionKind(const QString &text);
QString addEdit(std::map<int, EditRequest> &edits, const QString &name, const QString &value);
bool shapesTheSheet(const QString &name);

} // namespace argvalues

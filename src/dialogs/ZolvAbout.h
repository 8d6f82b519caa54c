// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

// The About window: icon, title, version, the maker's lines and the computer's facts.
void ShowAboutWindow(const QString &version, const QString &year, bool beta);

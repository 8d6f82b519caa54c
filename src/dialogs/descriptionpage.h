// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

#include <QByteArray>
#include <QString>

// The description page as the bytes of its file, in the windows-1251 code page its meta tag
// names: the emblem and the program title, then the description in the given language. The
// picture path is HTML-escaped.
QByteArray buildDescriptionPage(const QString &picturePath, const QString &programTitle,
                                std::uint8_t language);

// SPDX-License-Identifier: MIT
#pragma once

// Internal to the settings code: the sections of the settings file and the key readers,
// shared by settings.cpp and settings_later.cpp.

#include <cstdint>
#include <utility>
#include <vector>

#include <QByteArray>

// Only references to IniFile appear here, so its definition is not needed.
class IniFile;

namespace settingskeys {

// The names as written between brackets in the file. As inline variables, each is one object
// shared by every file that includes this header.
inline const QByteArray ParametersSection = QByteArrayLiteral("Parameters");
inline const QByteArray ImageParamsSection = QByteArrayLiteral("Image Params");
inline const QByteArray LayoutSection = QByteArrayLiteral("Layout");
inline const QByteArray WebpSection = QByteArrayLiteral("WebP");
inline const QByteArray ViewingSection = QByteArrayLiteral("Viewing");
inline const QByteArray RecentProjectsSection = QByteArrayLiteral("Recent Projects");
inline const QByteArray FramesSection = QByteArrayLiteral("Frames");
inline const QByteArray CaptionsSection = QByteArrayLiteral("Captions");
inline const QByteArray ColourSection = QByteArrayLiteral("Colour");
inline const QByteArray StitchingSection = QByteArrayLiteral("Stitching");

using Values = std::vector<std::pair<QByteArray, QByteArray>>;

int readInt(const IniFile &ini, const QByteArray &section, const char *key, int fallback);
std::uint8_t readOnOff(const IniFile &ini, const QByteArray &section, const char *key,
                       int fallback);
// The int64 parameter takes both the unsigned 0x00BBGGRR colours and the negative LineGap without
// loss.
QByteArray num(std::int64_t value);

} // namespace settingskeys

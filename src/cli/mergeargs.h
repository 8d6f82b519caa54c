// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <optional>

#include <QString>
#include <QStringList>

#include "compose/mergelayout.h"
#include "compose/saving.h"
#include "core/settings.h"

// What one run of quiltora-merge does. Defaults are the settings' defaults, not a user's file.
struct MergeOptions
{
    MergeDirection direction = Settings{}.direction;
    std::int32_t gap = Settings{}.gap;         // pixels, 0..255
    std::uint32_t color = Settings{}.gapColor; // 0x00BBGGRR
    std::optional<std::int32_t> size;        // common height or width; else the smallest
    SheetLayout layout;                      // lines, alignment, scaling, margin
    int quality = Settings{}.jpegQuality;    // 0..100
    bool qualityGiven = false;               // else WebP keeps its own default
    bool lossless = false;                   // WebP only
    int level = Settings{}.pngLevel;         // 0..9
    bool smooth = false;                   // area averaging and bilinear instead of nearest pixel
    QString output;
    SaveFormatCode format = NoSaveFormat; // from the output's extension
    QStringList inputs;
    bool help = false;
};

struct ParsedArguments
{
    MergeOptions options;
    QString error; // one line; empty when the arguments are good
};

// Parses the arguments after the program name. "--name value" and "--name=value" both work;
// "--" ends the options.
ParsedArguments parseMergeArguments(const QStringList &arguments);

// The text of --help.
QString mergeUsage();

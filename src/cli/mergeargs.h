// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <map>
#include <optional>

#include <QByteArray>
#include <QString>
#include <QStringList>

#include "compose/captions.h"
#include "compose/mergelayout.h"
#include "cli/editrequest.h"
#include "compose/saving.h"
#include "core/settings.h"

// What one run of quiltora-merge does. Defaults are the settings' defaults, not a user's file.
struct MergeOptions
{
    MergeDirection direction = Settings{}.direction;
    std::int32_t gap = Settings{}.gap;                // pixels, 0..255
    std::uint32_t color = Settings{}.gapColor;        // 0x00BBGGRR
    std::optional<std::int32_t> size;                 // common height or width; else the smallest
    SheetLayout layout;                               // lines, alignment, scaling, margin, frame
    std::uint32_t frameColor = Settings{}.frameColor; // 0x00BBGGRR
    std::int32_t radius = Settings{}.radius;          // rounded corners, 0..255
    CaptionStyle caption;
    QString captionsFrom;                 // the texts of --caption text, one a line in input order
    int quality = Settings{}.jpegQuality; // 0..100
    bool qualityGiven = false;            // else WebP keeps its own default
    bool lossless = false;                // WebP only
    int level = Settings{}.pngLevel;      // 0..9
    bool smooth = false;                  // area averaging and bilinear instead of nearest pixel
    QString output;
    SaveFormatCode format = NoSaveFormat; // from the output's extension
    QStringList inputs;
    // --rotate, --flip and --crop by the input's position from 1, as given; whether the
    // position names an input is known only once --files-from is read.
    std::map<int, EditRequest> edits;
    QString project;   // --project: the inputs, their edits and the sheet settings come from it
    QString filesFrom; // more inputs, one path a line; "-" is standard input
    bool nullSeparated = false; // the list's paths end in NUL bytes instead
    bool quiet = false;         // no progress line
    int threads = 0;            // --threads: decoders and compressors each; 0: one per core
    // Embedded colour profiles honoured and the pictures' resolution kept, as the desktop
    // program does by default.
    bool colourManagement = Settings{}.colourManagement != 0;
    bool stitch = false;  // overlaps and repeated bars of scrolling screenshots removed
    bool verbose = false; // what each picture's profile and resolution are, on standard output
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

// The paths of a --files-from list: one a line (a carriage return before the line feed is
// dropped) or, NUL-separated, one per NUL-ended piece; empty entries are skipped. Paths are
// bytes in the system's file name encoding.
QStringList splitFileList(const QByteArray &list, bool nullSeparated);

// The text of --help.
QString mergeUsage();

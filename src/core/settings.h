// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

#include <QString>

// Side by side at a common height, or stacked at a common width.
enum class MergeDirection : std::uint8_t
{
    Horizontal = 0,
    Vertical = 1
};

// The persisted settings; each field is named by its key in the settings file. On/off fields
// hold 0 or 1. Colours are 0x00BBGGRR, red in the low byte.
struct Settings
{
    // [Parameters]
    std::uint8_t Language = 0;
    std::uint8_t Line = 1;
    std::uint8_t Clear = 1;
    std::uint8_t View = 1;
    std::uint8_t Message = 1;
    std::uint8_t Dialog = 0;
    MergeDirection Direction = MergeDirection::Horizontal;
    std::int32_t DPI = 300;
    std::int32_t Size = 0; // gap in pixels, 0 to 255
    std::uint32_t Color = 0xFFFFFF;
    // [Image Params]
    std::uint8_t GIF_Color = 1;
    std::uint8_t JPG_Quality = 100;
    std::uint8_t PNG_Level = 6;
    std::uint8_t PNG_Color = 1;
    // [Layout]
    std::uint8_t PerLine = 0; // pictures in a row (a column when vertical), 0 to 99; 0: one line
    std::uint8_t Align = 0;   // a shorter line or picture: 0 start, 1 centre, 2 end
    std::uint8_t Scale = 1;   // 0 keeps every picture's own size
    std::uint8_t Margin = 0;  // pixels of the gap colour around the merged picture, 0 to 255
    // [WebP]
    std::uint8_t WEBP_Quality = 90; // 0..100: lossy quality, or the lossless effort
    std::uint8_t WEBP_Lossless = 0;
    std::uint8_t WEBP_Color = 1; // the transparent colour is kept as alpha
    // [Viewing]
    std::uint8_t FitPreview = 0;      // the main window's preview fitted, else 1:1
    std::uint8_t Smooth = 0;          // merges scale smoothly, else by nearest pixel
    std::uint8_t ResizeSmooth = 0;    // the resize tool scales smoothly
    std::uint8_t LargeThumbnails = 0; // taller list rows with larger thumbnails

    friend bool operator==(const Settings &, const Settings &) = default;
};

// The one program-wide instance, read by every window at the moment of use.
extern Settings g_settings;

// Where the settings file lives: "quiltora.ini" beside the program when the program's folder
// is writable and not an installation (a portable copy), otherwise in the user's
// configuration folder for Quiltora. Fixed at the first call. The error log lives beside it.
const QString &iniFilePath();
// The desktop's name for the program: its desktop entry, icon and AppStream data are named so.
QString applicationId();
// The same rule for a program file and a configuration folder. An installation is a program
// folder with our desktop entry in ../share/applications.
QString iniPathFor(const QString &programFile, const QString &configFolder);
// For tests and special starts: use this file from now on.
void setIniFilePath(const QString &path);

// Each opens the file by iniFilePath(), does its keys and leaves nothing open. The writes
// throw SettingsWriteError when the file system refuses; the file is then unchanged.
void readParameters();  // also detects the system script and sets g_currentLanguage
void writeLanguage();   // Language only
void writeParameters(); // the nine other keys of [Parameters]
void readImageParams();
void writeImageParams();
void readLayout();
// Writes [Image Params] first when the file has none yet, so that [Layout] always follows it.
void writeLayout();
void readImageParams();  // [Image Params] and [WebP]
void writeImageParams(); // the same two sections, [WebP] after [Image Params]
// [Viewing] comes after the sections above in a new file: written at exit, after them.
void readViewing();
void writeViewing();

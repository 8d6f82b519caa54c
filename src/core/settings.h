// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

#include <QString>
#include <QStringList>

// Side by side at a common height, or stacked at a common width.
enum class MergeDirection : std::uint8_t
{
    Horizontal = 0,
    Vertical = 1
};

// The persisted settings; settings.cpp and settings_later.cpp pair each field with its key in the
// settings file (the section is noted above each group here). On/off fields hold 0 or 1. Colours
// are 0x00BBGGRR, red in the low byte.
struct Settings
{
    // [Parameters]
    std::uint8_t language = 0;
    std::uint8_t stripedRows = 1;
    std::uint8_t clearAfterSave = 1;
    std::uint8_t closeViewerAfterSave = 1;
    std::uint8_t confirmDiscard = 1;
    std::uint8_t openDialogAtStart = 0;
    MergeDirection direction = MergeDirection::Horizontal;
    std::int32_t dpi = 300;
    std::int32_t gap = 0; // gap in pixels, 0 to 255
    std::uint32_t gapColor = 0xFFFFFF;
    // [Image Params]
    std::uint8_t gifTransparency = 1;
    std::uint8_t jpegQuality = 100;
    std::uint8_t pngLevel = 6;
    std::uint8_t pngTransparency = 1;
    // [Layout]
    std::uint8_t perLine = 0; // pictures in a row (a column when vertical), 0 to 99; 0: one line
    std::uint8_t align = 0;   // a shorter line or picture: 0 start, 1 centre, 2 end
    std::uint8_t scale = 1;   // 0 keeps every picture's own size
    std::uint8_t margin = 0;  // pixels of the gap colour around the merged picture, 0 to 255
    // [WebP]
    std::uint8_t webpQuality = 90; // 0..100: lossy quality, or the lossless effort
    std::uint8_t webpLossless = 0;
    std::uint8_t webpTransparency = 1; // the transparent colour is kept as alpha
    // [Viewing]
    std::uint8_t fitPreview = 0;      // the main window's preview fitted, else 1:1
    std::uint8_t smooth = 0;          // merges scale smoothly, else by nearest pixel
    std::uint8_t resizeSmooth = 0;    // the resize tool scales smoothly
    std::uint8_t largeThumbnails = 0; // taller list rows with larger thumbnails
    std::uint8_t viewerFit = 0;       // the viewer opens fitted, else 1:1 (last zoom choice)
    // [Frames]
    std::int32_t frame = 0;              // pixels of frame around each picture, 0 to 255
    std::uint32_t frameColor = 0x000000; // 0x00BBGGRR
    std::int32_t radius = 0;             // rounded corners of each framed picture, 0 to 255
    std::int32_t lineGap = -1;           // pixels between lines, 0 to 255; -1: as the gap
    // [Captions]
    std::uint8_t caption = 0;              // 0 none, 1 file name, 2 number, 3 own text
    std::uint8_t captionPlace = 0;         // 0 in a band below, 1 over the bottom edge
    std::int32_t captionSize = 0;          // letter size in pixels, 6 to 255; 0: from the size
    std::uint32_t captionColor = 0x000000; // 0x00BBGGRR
    QString captionFont;                   // a font family; empty: the default one
    // [Colour]
    std::uint8_t colourManagement = 1; // embedded profiles honoured, resolution kept
    // [Stitching]
    std::uint8_t stitch = 0; // overlaps and repeated bars of scrolling screenshots removed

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

// What stands under a settings file's name when it cannot hold settings. Looked at without
// opening it: opening a pipe waits for a writer.
enum class SettingsFileProblem : std::uint8_t
{
    None, // a regular file, a link to one, or nothing yet
    Folder,
    NotAFile,          // a pipe, socket or device
    MissingLinkTarget, // a symbolic link to nothing
};
SettingsFileProblem settingsFileProblem(const QString &path);

// Where this run keeps its settings when the file at the usual place cannot be used.
struct SettingsPlacement
{
    SettingsFileProblem problem = SettingsFileProblem::None;
    QString refusedPath; // the file that cannot be used
    QString path;        // the file used instead; empty: defaults kept in memory, never saved
};
// The rule on plain paths: the configuration folder's file of the same name when it can be
// used (its folder is made), otherwise memory.
SettingsPlacement placeSettings(const QString &iniPath, const QString &configFolder);
// Applies the rule to iniFilePath() once at start-up, before the first read; from then on the
// writes below either go to the new file or do nothing.
SettingsPlacement placeSettingsForThisRun();
// True when the settings of this run are kept in memory only.
bool settingsKeptInMemory();
// The start-up notice for a placement with a problem, in the current language.
QString settingsPlacementNotice(const SettingsPlacement &placement);

// Each opens the file by iniFilePath(), does its keys and leaves nothing open. The writes
// throw SettingsWriteError when the file system refuses; the file is then unchanged. A write
// that would leave the file as it is does not write it (its time stamp stays).
void readParameters();  // also detects the system script and sets g_currentLanguage
void writeLanguage();   // Language only
void writeParameters(); // the nine other keys of [Parameters]
void readLayout();
// Writes [Image Params] first when the file has none yet, so that [Layout] always follows it.
void writeLayout();
void readImageParams();  // [Image Params] and [WebP]
void writeImageParams(); // the same two sections, [WebP] after [Image Params]
// [Viewing] comes after the sections above in a new file: written at exit, after them.
// ViewerFit is written only once it has left its default, so a file with defaults keeps
// exactly its old keys.
void readViewing();
void writeViewing();

// [Recent Projects], after all the sections above: the projects last saved or opened, newest
// first, File1 to File6. Written only when a project is saved or opened, so the file of a
// program that never used projects has no such section.
constexpr int kRecentProjectCount = 6;
QStringList readRecentProjects();
void writeRecentProjects(const QStringList &paths);
// The list with path first, an older mention of it removed, at most kRecentProjectCount long.
QStringList withRecentProject(QStringList recent, const QString &path);
// [Frames] follows [Viewing]; it is written only when it differs from the defaults or the file
// has it already.
void readFrames();
void writeFrames();
// [Captions] follows [Frames], on the same terms.
void readCaptions();
void writeCaptions();
// [Image Params], [WebP], [Layout] and [Viewing] in one write of the file, as the program's
// end writes them one after the other.
void writeModuleSettings();
// Language, [Parameters] and the sections of writeModuleSettings() in one write, as the start
// writes them (a large file is read, edited and written once): the end then finds nothing
// left to write unless a setting changed meanwhile.
void writeAllSettings();
// [Colour] comes after [Viewing]: written at exit after it, and writes [Viewing] first when
// the file has none yet. Written only when the switch is off or the file has it already.
void readColour();
void writeColour();
// [Stitching], after the others on the same terms: written only when the switch is on or the
// file has it already.
void readStitching();
void writeStitching();

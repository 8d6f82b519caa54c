// SPDX-License-Identifier: MIT
#include "core/settings.h"

#include <utility>
#include <vector>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include "core/inifile.h"
#include "core/language.h"
#include "core/numparse.h"
#include "core/settingstexts.h"

Settings g_settings;

namespace {

const QByteArray ParametersSection = QByteArrayLiteral("Parameters");
const QByteArray ImageParamsSection = QByteArrayLiteral("Image Params");
const QByteArray LayoutSection = QByteArrayLiteral("Layout");
const QByteArray WebpSection = QByteArrayLiteral("WebP");
const QByteArray ViewingSection = QByteArrayLiteral("Viewing");
const QByteArray RecentProjectsSection = QByteArrayLiteral("Recent Projects");
const QByteArray FramesSection = QByteArrayLiteral("Frames");
const QByteArray CaptionsSection = QByteArrayLiteral("Captions");
const QByteArray ColourSection = QByteArrayLiteral("Colour");
const QByteArray StitchingSection = QByteArrayLiteral("Stitching");

QString &iniPathStorage()
{
    static QString path;
    return path;
}

bool &keptInMemory()
{
    static bool inMemory = false;
    return inMemory;
}

QString configFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/Quiltora");
}

QString defaultIniPath()
{
    const QString config = configFolder();
    const QString path = iniPathFor(QCoreApplication::applicationFilePath(), config);
    if (path.startsWith(config + u'/'))
        QDir().mkpath(config);
    return path;
}

// Keys are integers in the file; a value that does not parse gives the default.
int readInt(const IniFile &ini, const QByteArray &section, const char *key, int fallback)
{
    const auto raw = ini.readValue(section, key);
    if (!raw || raw->isEmpty())
        return fallback;
    return parseInteger(QString::fromLatin1(*raw)).value_or(fallback);
}

std::uint8_t readOnOff(const IniFile &ini, const QByteArray &section, const char *key, int fallback)
{
    return readInt(ini, section, key, fallback) != 0 ? 1 : 0;
}

QByteArray num(std::int64_t value)
{
    return QByteArray::number(static_cast<qlonglong>(value));
}

// A number in [low, high], else the default.
int readInRange(const IniFile &ini, const QByteArray &section, const char *key, int fallback,
                int low, int high)
{
    const int value = readInt(ini, section, key, fallback);
    return value < low || value > high ? fallback : value;
}

// Sections added later are written only once they hold something other than the defaults,
// so that a file of someone who never used them stays as it was.
void writeLaterSection(const QByteArray &section, bool defaults,
                       const std::vector<std::pair<QByteArray, QByteArray>> &values)
{
    const IniFile ini(iniFilePath());
    if (defaults && !ini.readValue(section, values.front().first))
        return;
    ini.writeValues(section, values);
}

std::vector<std::pair<QByteArray, QByteArray>> framesValues(const Settings &s)
{
    return {{"Frame", num(s.frame)},
            {"FrameColor", num(s.frameColor)},
            {"Radius", num(s.radius)},
            {"LineGap", num(s.lineGap)}};
}

} // namespace

QString applicationId()
{
    return QStringLiteral(QUILTORA_APP_ID);
}

QString iniPathFor(const QString &programFile, const QString &configFolder)
{
    const QFileInfo program(programFile);
    const QString name = (program.completeBaseName().isEmpty() ? QStringLiteral("quiltora")
                                                               : program.completeBaseName()) +
                         QStringLiteral(".ini");
    const QDir folder(program.absolutePath());
    // An installed copy has its menu entry under ../share; it keeps its settings in the
    // user's folder even where it could write beside itself (as root, or under ~/.local).
    const bool installed = folder.exists(QStringLiteral("../share/applications/") +
                                         applicationId() + QStringLiteral(".desktop"));
    const QFileInfo folderInfo(program.absolutePath());
    if (!program.absolutePath().isEmpty() && folderInfo.isDir() && folderInfo.isWritable() &&
        !installed)
        return folder.filePath(name);
    return QDir(configFolder).filePath(name);
}

const QString &iniFilePath()
{
    QString &path = iniPathStorage();
    if (path.isEmpty())
        path = defaultIniPath();
    return path;
}

void setIniFilePath(const QString &path)
{
    iniPathStorage() = path;
}

SettingsFileProblem settingsFileProblem(const QString &path)
{
    const QFileInfo info(path);
    if (info.isSymLink() && !info.exists())
        return SettingsFileProblem::MissingLinkTarget;
    if (!info.exists())
        return SettingsFileProblem::None;
    if (info.isDir())
        return SettingsFileProblem::Folder;
    return info.isFile() ? SettingsFileProblem::None : SettingsFileProblem::NotAFile;
}

SettingsPlacement placeSettings(const QString &iniPath, const QString &configFolder)
{
    SettingsPlacement placement;
    placement.problem = settingsFileProblem(iniPath);
    if (placement.problem == SettingsFileProblem::None) {
        placement.path = iniPath;
        return placement;
    }
    placement.refusedPath = iniPath;
    const QString fallback = QDir(configFolder).filePath(QFileInfo(iniPath).fileName());
    if (QFileInfo(fallback).absoluteFilePath() != QFileInfo(iniPath).absoluteFilePath() &&
        settingsFileProblem(fallback) == SettingsFileProblem::None && QDir().mkpath(configFolder))
        placement.path = fallback;
    return placement;
}

SettingsPlacement placeSettingsForThisRun()
{
    const SettingsPlacement placement = placeSettings(iniFilePath(), configFolder());
    if (placement.problem != SettingsFileProblem::None) {
        if (placement.path.isEmpty())
            keptInMemory() = true;
        else
            setIniFilePath(placement.path);
    }
    return placement;
}

bool settingsKeptInMemory()
{
    return keptInMemory();
}

QString settingsPlacementNotice(const SettingsPlacement &placement)
{
    using namespace settingstexts;
    QString reason;
    switch (placement.problem) {
    case SettingsFileProblem::None:
        return {};
    case SettingsFileProblem::Folder:
        reason = uiText(ReasonFolder);
        break;
    case SettingsFileProblem::NotAFile:
        reason = uiText(ReasonNotAFile);
        break;
    case SettingsFileProblem::MissingLinkTarget:
        reason = uiText(ReasonMissingTarget);
        break;
    }
    if (placement.path.isEmpty())
        return uiText(NotSavedNotice).arg(placement.refusedPath, reason);
    return uiText(MovedNotice).arg(placement.refusedPath, reason, placement.path);
}

void readParameters()
{
    detectSystemScript();
    const IniFile ini(iniFilePath());
    ini.expectKeys(ParametersSection, {"Language", "Line", "Clear", "View", "Message", "Dialog",
                                       "Direction", "DPI", "Size", "Color"});
    const Settings d;
    Settings &s = g_settings;
    s.language = readOnOff(ini, ParametersSection, "Language", d.language);
    s.stripedRows = readOnOff(ini, ParametersSection, "Line", d.stripedRows);
    s.clearAfterSave = readOnOff(ini, ParametersSection, "Clear", d.clearAfterSave);
    s.closeViewerAfterSave = readOnOff(ini, ParametersSection, "View", d.closeViewerAfterSave);
    s.confirmDiscard = readOnOff(ini, ParametersSection, "Message", d.confirmDiscard);
    s.openDialogAtStart = readOnOff(ini, ParametersSection, "Dialog", d.openDialogAtStart);
    s.direction =
        readOnOff(ini, ParametersSection, "Direction", static_cast<std::uint8_t>(d.direction))
            ? MergeDirection::Vertical
            : MergeDirection::Horizontal;
    const int dpi = readInt(ini, ParametersSection, "DPI", d.dpi);
    const int size = readInt(ini, ParametersSection, "Size", d.gap);
    const int color = readInt(ini, ParametersSection, "Color", static_cast<int>(d.gapColor));

    s.gap = (size < 0 || size > 255) ? 0 : size;
    s.gapColor = (color < 0 || color > 0xFFFFFF) ? 0xFFFFFFu : static_cast<std::uint32_t>(color);
    s.dpi = (dpi < 1 || dpi > 65535) ? 300 : dpi;

    g_currentLanguage = s.language;
}

namespace {

using Values = std::vector<std::pair<QByteArray, QByteArray>>;

Values languageValues()
{
    return {{"Language", num(g_settings.language)}};
}

Values parametersValues()
{
    const Settings &s = g_settings;
    return {{"Clear", num(s.clearAfterSave)},
            {"Dialog", num(s.openDialogAtStart)},
            {"Direction", num(static_cast<std::uint8_t>(s.direction))},
            {"DPI", num(s.dpi)},
            {"Line", num(s.stripedRows)},
            {"Message", num(s.confirmDiscard)},
            {"View", num(s.closeViewerAfterSave)},
            {"Size", num(s.gap)},
            {"Color", num(s.gapColor)}};
}

} // namespace

void writeLanguage()
{
    if (settingsKeptInMemory())
        return;
    IniFile(iniFilePath()).writeValues(ParametersSection, languageValues());
}

void writeParameters()
{
    if (settingsKeptInMemory())
        return;
    IniFile(iniFilePath()).writeValues(ParametersSection, parametersValues());
}

void writeLanguageAndParameters()
{
    if (settingsKeptInMemory())
        return;
    IniFile(iniFilePath())
        .writeSections(
            {{ParametersSection, languageValues()}, {ParametersSection, parametersValues()}});
}

void readImageParams()
{
    const IniFile ini(iniFilePath());
    ini.expectKeys(ImageParamsSection, {"GIF_Color", "JPG_Quality", "PNG_Level", "PNG_Color"});
    ini.expectKeys(WebpSection, {"WEBP_Quality", "WEBP_Lossless", "WEBP_Color"});
    const Settings d;
    Settings &s = g_settings;
    s.gifTransparency = readOnOff(ini, ImageParamsSection, "GIF_Color", d.gifTransparency);
    const int quality = readInt(ini, ImageParamsSection, "JPG_Quality", d.jpegQuality);
    const int level = readInt(ini, ImageParamsSection, "PNG_Level", d.pngLevel);
    s.pngTransparency = readOnOff(ini, ImageParamsSection, "PNG_Color", d.pngTransparency);

    s.jpegQuality = static_cast<std::uint8_t>((quality < 0 || quality > 100) ? 100 : quality);
    s.pngLevel = static_cast<std::uint8_t>((level < 0 || level > 9) ? 6 : level);

    const int webpQuality = readInt(ini, WebpSection, "WEBP_Quality", d.webpQuality);
    s.webpQuality = static_cast<std::uint8_t>((webpQuality < 0 || webpQuality > 100) ? d.webpQuality
                                                                                     : webpQuality);
    s.webpLossless = readOnOff(ini, WebpSection, "WEBP_Lossless", d.webpLossless);
    s.webpTransparency = readOnOff(ini, WebpSection, "WEBP_Color", d.webpTransparency);
}

namespace {

Values imageParamsValues()
{
    const Settings &s = g_settings;
    return {{"GIF_Color", num(s.gifTransparency)},
            {"JPG_Quality", num(s.jpegQuality)},
            {"PNG_Level", num(s.pngLevel)},
            {"PNG_Color", num(s.pngTransparency)}};
}

Values webpValues()
{
    const Settings &s = g_settings;
    return {{"WEBP_Quality", num(s.webpQuality)},
            {"WEBP_Lossless", num(s.webpLossless)},
            {"WEBP_Color", num(s.webpTransparency)}};
}

} // namespace

void writeImageParams()
{
    if (settingsKeptInMemory())
        return;
    IniFile(iniFilePath())
        .writeSections({{ImageParamsSection, imageParamsValues()}, {WebpSection, webpValues()}});
}

void readLayout()
{
    const IniFile ini(iniFilePath());
    ini.expectKeys(LayoutSection, {"PerLine", "Align", "Scale", "Margin"});
    const Settings d;
    Settings &s = g_settings;
    const int perLine = readInt(ini, LayoutSection, "PerLine", d.perLine);
    const int align = readInt(ini, LayoutSection, "Align", d.align);
    s.scale = readOnOff(ini, LayoutSection, "Scale", d.scale);
    const int margin = readInt(ini, LayoutSection, "Margin", d.margin);

    s.perLine = static_cast<std::uint8_t>((perLine < 0 || perLine > 99) ? d.perLine : perLine);
    s.align = static_cast<std::uint8_t>((align < 0 || align > 2) ? d.align : align);
    s.margin = static_cast<std::uint8_t>((margin < 0 || margin > 255) ? d.margin : margin);
}

namespace {

Values layoutValues()
{
    const Settings &s = g_settings;
    return {{"PerLine", num(s.perLine)},
            {"Align", num(s.align)},
            {"Scale", num(s.scale)},
            {"Margin", num(s.margin)}};
}

} // namespace

void writeLayout()
{
    if (settingsKeptInMemory())
        return;
    const IniFile ini(iniFilePath());
    if (!ini.readValue(ImageParamsSection, "GIF_Color"))
        writeImageParams();
    IniFile(iniFilePath()).writeValues(LayoutSection, layoutValues());
}

void readViewing()
{
    const IniFile ini(iniFilePath());
    ini.expectKeys(ViewingSection, {"FitPreview", "Smooth", "ResizeSmooth", "LargeThumbnails"});
    const Settings d;
    Settings &s = g_settings;
    s.fitPreview = readOnOff(ini, ViewingSection, "FitPreview", d.fitPreview);
    s.smooth = readOnOff(ini, ViewingSection, "Smooth", d.smooth);
    s.resizeSmooth = readOnOff(ini, ViewingSection, "ResizeSmooth", d.resizeSmooth);
    s.largeThumbnails = readOnOff(ini, ViewingSection, "LargeThumbnails", d.largeThumbnails);
    s.viewerFit = readOnOff(ini, ViewingSection, "ViewerFit", d.viewerFit);
}

namespace {

Values viewingValues()
{
    const Settings &s = g_settings;
    Values values = {{"FitPreview", num(s.fitPreview)},
                     {"Smooth", num(s.smooth)},
                     {"ResizeSmooth", num(s.resizeSmooth)},
                     {"LargeThumbnails", num(s.largeThumbnails)}};
    // Written only once chosen, so that a file with defaults stays as it was.
    if (s.viewerFit != Settings().viewerFit ||
        IniFile(iniFilePath()).readValue(ViewingSection, "ViewerFit"))
        values.emplace_back("ViewerFit", num(s.viewerFit));
    return values;
}

} // namespace

void writeViewing()
{
    if (settingsKeptInMemory())
        return;
    IniFile(iniFilePath()).writeValues(ViewingSection, viewingValues());
}

void writeModuleSettings()
{
    if (settingsKeptInMemory())
        return;
    IniFile(iniFilePath())
        .writeSections({{ImageParamsSection, imageParamsValues()},
                        {WebpSection, webpValues()},
                        {LayoutSection, layoutValues()},
                        {ViewingSection, viewingValues()}});
}

void writeAllSettings()
{
    if (settingsKeptInMemory())
        return;
    IniFile(iniFilePath())
        .writeSections({{ParametersSection, languageValues()},
                        {ParametersSection, parametersValues()},
                        {ImageParamsSection, imageParamsValues()},
                        {WebpSection, webpValues()},
                        {LayoutSection, layoutValues()},
                        {ViewingSection, viewingValues()}});
}

QStringList readRecentProjects()
{
    const IniFile ini(iniFilePath());
    QStringList paths;
    for (int i = 1; i <= kRecentProjectCount; ++i) {
        const auto raw = ini.readValue(RecentProjectsSection, "File" + num(i));
        if (raw && !raw->isEmpty())
            paths << QString::fromUtf8(*raw);
    }
    return paths;
}

void writeRecentProjects(const QStringList &paths)
{
    if (settingsKeptInMemory())
        return;
    std::vector<std::pair<QByteArray, QByteArray>> values;
    for (int i = 0; i < kRecentProjectCount; ++i)
        values.emplace_back("File" + num(i + 1), paths.value(i).toUtf8());
    IniFile(iniFilePath()).writeValues(RecentProjectsSection, values);
}

QStringList withRecentProject(QStringList recent, const QString &path)
{
    recent.removeAll(path);
    recent.prepend(path);
    while (recent.size() > kRecentProjectCount)
        recent.removeLast();
    return recent;
}

void readFrames()
{
    const IniFile ini(iniFilePath());
    const Settings d;
    Settings &s = g_settings;
    s.frame = readInRange(ini, FramesSection, "Frame", d.frame, 0, 255);
    s.frameColor = std::uint32_t(
        readInRange(ini, FramesSection, "FrameColor", int(d.frameColor), 0, 0xFFFFFF));
    s.radius = readInRange(ini, FramesSection, "Radius", d.radius, 0, 255);
    s.lineGap = readInRange(ini, FramesSection, "LineGap", d.lineGap, -1, 255);
}

void writeFrames()
{
    if (settingsKeptInMemory())
        return;
    const Settings &s = g_settings;
    const Settings d;
    const bool defaults = s.frame == d.frame && s.frameColor == d.frameColor &&
                          s.radius == d.radius && s.lineGap == d.lineGap;
    if (!defaults && !IniFile(iniFilePath()).readValue(ViewingSection, "FitPreview"))
        writeViewing(); // so that [Frames] follows it
    writeLaterSection(FramesSection, defaults, framesValues(s));
}

void readCaptions()
{
    const IniFile ini(iniFilePath());
    const Settings d;
    Settings &s = g_settings;
    s.caption = std::uint8_t(readInRange(ini, CaptionsSection, "Caption", d.caption, 0, 3));
    s.captionPlace = std::uint8_t(readInRange(ini, CaptionsSection, "Place", d.captionPlace, 0, 1));
    const int size = readInRange(ini, CaptionsSection, "Size", d.captionSize, 0, 255);
    s.captionSize = size > 0 && size < 6 ? d.captionSize : size;
    s.captionColor =
        std::uint32_t(readInRange(ini, CaptionsSection, "Color", int(d.captionColor), 0, 0xFFFFFF));
    const auto font = ini.readValue(CaptionsSection, "Font");
    s.captionFont = font ? QString::fromUtf8(*font) : d.captionFont;
}

void writeCaptions()
{
    if (settingsKeptInMemory())
        return;
    const Settings &s = g_settings;
    const Settings d;
    const bool defaults = s.caption == d.caption && s.captionPlace == d.captionPlace &&
                          s.captionSize == d.captionSize && s.captionColor == d.captionColor &&
                          s.captionFont == d.captionFont;
    if (!defaults && !IniFile(iniFilePath()).readValue(FramesSection, "Frame")) {
        // So that [Captions] follows [Frames], which follows [Viewing].
        if (!IniFile(iniFilePath()).readValue(ViewingSection, "FitPreview"))
            writeViewing();
        IniFile(iniFilePath()).writeValues(FramesSection, framesValues(s));
    }
    writeLaterSection(CaptionsSection, defaults,
                      {{"Caption", num(s.caption)},
                       {"Place", num(s.captionPlace)},
                       {"Size", num(s.captionSize)},
                       {"Color", num(s.captionColor)},
                       {"Font", s.captionFont.toUtf8()}});
}

void readColour()
{
    const IniFile ini(iniFilePath());
    g_settings.colourManagement =
        readOnOff(ini, ColourSection, "ColourManagement", Settings().colourManagement);
}

void writeColour()
{
    if (settingsKeptInMemory())
        return;
    const IniFile ini(iniFilePath());
    // A file that never had the switch changed stays as it was.
    if (g_settings.colourManagement == Settings().colourManagement &&
        !ini.readValue(ColourSection, "ColourManagement"))
        return;
    if (!ini.readValue(ViewingSection, "FitPreview"))
        writeViewing();
    ini.writeValues(ColourSection, {{"ColourManagement", num(g_settings.colourManagement)}});
}

void readStitching()
{
    const IniFile ini(iniFilePath());
    g_settings.stitch = readOnOff(ini, StitchingSection, "Stitch", Settings().stitch);
}

void writeStitching()
{
    if (settingsKeptInMemory())
        return;
    const bool defaults = g_settings.stitch == Settings().stitch;
    if (!defaults && !IniFile(iniFilePath()).readValue(ViewingSection, "FitPreview"))
        writeViewing(); // so that [Stitching] follows it
    writeLaterSection(StitchingSection, defaults, {{"Stitch", num(g_settings.stitch)}});
}

// SPDX-License-Identifier: MIT
#include "core/settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include "core/inifile.h"
#include "core/language.h"
#include "core/numparse.h"

Settings g_settings;

namespace {

const QByteArray ParametersSection = QByteArrayLiteral("Parameters");
const QByteArray ImageParamsSection = QByteArrayLiteral("Image Params");
const QByteArray LayoutSection = QByteArrayLiteral("Layout");
const QByteArray WebpSection = QByteArrayLiteral("WebP");
const QByteArray ViewingSection = QByteArrayLiteral("Viewing");
const QByteArray ColourSection = QByteArrayLiteral("Colour");

QString &iniPathStorage()
{
    static QString path;
    return path;
}

QString defaultIniPath()
{
    const QString config =
        QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
        QStringLiteral("/Quiltora");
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

std::uint8_t readOnOff(const IniFile &ini, const QByteArray &section, const char *key,
                       int fallback)
{
    return readInt(ini, section, key, fallback) != 0 ? 1 : 0;
}

QByteArray num(std::int64_t value)
{
    return QByteArray::number(static_cast<qlonglong>(value));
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

void readParameters()
{
    detectSystemScript();
    const IniFile ini(iniFilePath());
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

void writeLanguage()
{
    IniFile(iniFilePath()).writeValues(ParametersSection, {{"Language", num(g_settings.language)}});
}

void writeParameters()
{
    const Settings &s = g_settings;
    IniFile(iniFilePath())
        .writeValues(ParametersSection, {{"Clear", num(s.clearAfterSave)},
                                         {"Dialog", num(s.openDialogAtStart)},
                                         {"Direction", num(static_cast<std::uint8_t>(s.direction))},
                                         {"DPI", num(s.dpi)},
                                         {"Line", num(s.stripedRows)},
                                         {"Message", num(s.confirmDiscard)},
                                         {"View", num(s.closeViewerAfterSave)},
                                         {"Size", num(s.gap)},
                                         {"Color", num(s.gapColor)}});
}

void readImageParams()
{
    const IniFile ini(iniFilePath());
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

void writeImageParams()
{
    const Settings &s = g_settings;
    IniFile(iniFilePath())
        .writeValues(ImageParamsSection, {{"GIF_Color", num(s.gifTransparency)},
                                          {"JPG_Quality", num(s.jpegQuality)},
                                          {"PNG_Level", num(s.pngLevel)},
                                          {"PNG_Color", num(s.pngTransparency)}});
    IniFile(iniFilePath())
        .writeValues(WebpSection, {{"WEBP_Quality", num(s.webpQuality)},
                                   {"WEBP_Lossless", num(s.webpLossless)},
                                   {"WEBP_Color", num(s.webpTransparency)}});
}

void readLayout()
{
    const IniFile ini(iniFilePath());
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

void writeLayout()
{
    const IniFile ini(iniFilePath());
    if (!ini.readValue(ImageParamsSection, "GIF_Color"))
        writeImageParams();
    const Settings &s = g_settings;
    ini.writeValues(LayoutSection, {{"PerLine", num(s.perLine)},
                                    {"Align", num(s.align)},
                                    {"Scale", num(s.scale)},
                                    {"Margin", num(s.margin)}});
}

void readViewing()
{
    const IniFile ini(iniFilePath());
    const Settings d;
    Settings &s = g_settings;
    s.fitPreview = readOnOff(ini, ViewingSection, "FitPreview", d.fitPreview);
    s.smooth = readOnOff(ini, ViewingSection, "Smooth", d.smooth);
    s.resizeSmooth = readOnOff(ini, ViewingSection, "ResizeSmooth", d.resizeSmooth);
    s.largeThumbnails = readOnOff(ini, ViewingSection, "LargeThumbnails", d.largeThumbnails);
}

void writeViewing()
{
    const Settings &s = g_settings;
    IniFile(iniFilePath())
        .writeValues(ViewingSection, {{"FitPreview", num(s.fitPreview)},
                                      {"Smooth", num(s.smooth)},
                                      {"ResizeSmooth", num(s.resizeSmooth)},
                                      {"LargeThumbnails", num(s.largeThumbnails)}});
}

void readColour()
{
    const IniFile ini(iniFilePath());
    g_settings.colourManagement =
        readOnOff(ini, ColourSection, "ColourManagement", Settings().colourManagement);
}

void writeColour()
{
    const IniFile ini(iniFilePath());
    // A file that never had the switch changed stays as it was.
    if (g_settings.colourManagement == Settings().colourManagement &&
        !ini.readValue(ColourSection, "ColourManagement"))
        return;
    if (!ini.readValue(ViewingSection, "FitPreview"))
        writeViewing();
    ini.writeValues(ColourSection, {{"ColourManagement", num(g_settings.colourManagement)}});
}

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
    s.Language = readOnOff(ini, ParametersSection, "Language", d.Language);
    s.Line = readOnOff(ini, ParametersSection, "Line", d.Line);
    s.Clear = readOnOff(ini, ParametersSection, "Clear", d.Clear);
    s.View = readOnOff(ini, ParametersSection, "View", d.View);
    s.Message = readOnOff(ini, ParametersSection, "Message", d.Message);
    s.Dialog = readOnOff(ini, ParametersSection, "Dialog", d.Dialog);
    s.Direction =
        readOnOff(ini, ParametersSection, "Direction", static_cast<std::uint8_t>(d.Direction))
            ? MergeDirection::Vertical
            : MergeDirection::Horizontal;
    const int dpi = readInt(ini, ParametersSection, "DPI", d.DPI);
    const int size = readInt(ini, ParametersSection, "Size", d.Size);
    const int color = readInt(ini, ParametersSection, "Color", static_cast<int>(d.Color));

    s.Size = (size < 0 || size > 255) ? 0 : size;
    s.Color = (color < 0 || color > 0xFFFFFF) ? 0xFFFFFFu : static_cast<std::uint32_t>(color);
    s.DPI = (dpi < 1 || dpi > 65535) ? 300 : dpi;

    g_currentLanguage = s.Language;
}

void writeLanguage()
{
    IniFile(iniFilePath()).writeValues(ParametersSection, {{"Language", num(g_settings.Language)}});
}

void writeParameters()
{
    const Settings &s = g_settings;
    IniFile(iniFilePath())
        .writeValues(ParametersSection, {{"Clear", num(s.Clear)},
                                         {"Dialog", num(s.Dialog)},
                                         {"Direction", num(static_cast<std::uint8_t>(s.Direction))},
                                         {"DPI", num(s.DPI)},
                                         {"Line", num(s.Line)},
                                         {"Message", num(s.Message)},
                                         {"View", num(s.View)},
                                         {"Size", num(s.Size)},
                                         {"Color", num(s.Color)}});
}

void readImageParams()
{
    const IniFile ini(iniFilePath());
    const Settings d;
    Settings &s = g_settings;
    s.GIF_Color = readOnOff(ini, ImageParamsSection, "GIF_Color", d.GIF_Color);
    const int quality = readInt(ini, ImageParamsSection, "JPG_Quality", d.JPG_Quality);
    const int level = readInt(ini, ImageParamsSection, "PNG_Level", d.PNG_Level);
    s.PNG_Color = readOnOff(ini, ImageParamsSection, "PNG_Color", d.PNG_Color);

    s.JPG_Quality = static_cast<std::uint8_t>((quality < 0 || quality > 100) ? 100 : quality);
    s.PNG_Level = static_cast<std::uint8_t>((level < 0 || level > 9) ? 6 : level);

    const int webpQuality = readInt(ini, WebpSection, "WEBP_Quality", d.WEBP_Quality);
    s.WEBP_Quality = static_cast<std::uint8_t>(
        (webpQuality < 0 || webpQuality > 100) ? d.WEBP_Quality : webpQuality);
    s.WEBP_Lossless = readOnOff(ini, WebpSection, "WEBP_Lossless", d.WEBP_Lossless);
    s.WEBP_Color = readOnOff(ini, WebpSection, "WEBP_Color", d.WEBP_Color);
}

void writeImageParams()
{
    const Settings &s = g_settings;
    IniFile(iniFilePath())
        .writeValues(ImageParamsSection, {{"GIF_Color", num(s.GIF_Color)},
                                          {"JPG_Quality", num(s.JPG_Quality)},
                                          {"PNG_Level", num(s.PNG_Level)},
                                          {"PNG_Color", num(s.PNG_Color)}});
    IniFile(iniFilePath())
        .writeValues(WebpSection, {{"WEBP_Quality", num(s.WEBP_Quality)},
                                   {"WEBP_Lossless", num(s.WEBP_Lossless)},
                                   {"WEBP_Color", num(s.WEBP_Color)}});
}

void readLayout()
{
    const IniFile ini(iniFilePath());
    const Settings d;
    Settings &s = g_settings;
    const int perLine = readInt(ini, LayoutSection, "PerLine", d.PerLine);
    const int align = readInt(ini, LayoutSection, "Align", d.Align);
    s.Scale = readOnOff(ini, LayoutSection, "Scale", d.Scale);
    const int margin = readInt(ini, LayoutSection, "Margin", d.Margin);

    s.PerLine = static_cast<std::uint8_t>((perLine < 0 || perLine > 99) ? d.PerLine : perLine);
    s.Align = static_cast<std::uint8_t>((align < 0 || align > 2) ? d.Align : align);
    s.Margin = static_cast<std::uint8_t>((margin < 0 || margin > 255) ? d.Margin : margin);
}

void writeLayout()
{
    const IniFile ini(iniFilePath());
    if (!ini.readValue(ImageParamsSection, "GIF_Color"))
        writeImageParams();
    const Settings &s = g_settings;
    ini.writeValues(LayoutSection, {{"PerLine", num(s.PerLine)},
                                    {"Align", num(s.Align)},
                                    {"Scale", num(s.Scale)},
                                    {"Margin", num(s.Margin)}});
}

void readViewing()
{
    const IniFile ini(iniFilePath());
    const Settings d;
    Settings &s = g_settings;
    s.FitPreview = readOnOff(ini, ViewingSection, "FitPreview", d.FitPreview);
    s.Smooth = readOnOff(ini, ViewingSection, "Smooth", d.Smooth);
    s.ResizeSmooth = readOnOff(ini, ViewingSection, "ResizeSmooth", d.ResizeSmooth);
    s.LargeThumbnails = readOnOff(ini, ViewingSection, "LargeThumbnails", d.LargeThumbnails);
}

void writeViewing()
{
    const Settings &s = g_settings;
    IniFile(iniFilePath())
        .writeValues(ViewingSection, {{"FitPreview", num(s.FitPreview)},
                                      {"Smooth", num(s.Smooth)},
                                      {"ResizeSmooth", num(s.ResizeSmooth)},
                                      {"LargeThumbnails", num(s.LargeThumbnails)}});
}

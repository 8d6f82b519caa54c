// SPDX-License-Identifier: MIT
#include "core/settings.h"

#include <utility>
#include <vector>

#include "core/inifile.h"
#include "core/language.h"
#include "core/numparse.h"
#include "core/settings_p.h"

using namespace settingskeys;

// The one settings object the read functions fill and the write functions save.
Settings g_settings;

namespace settingskeys {

// Keys are integers in the file; a value that does not parse gives the default.
int readInt(const IniFile &ini, const QByteArray &section, const char *key, int fallback)
{
    // A missing or empty value gives the fallback. The raw value is decoded as Latin-1 and then
    // parsed, so "$FF" gives 255 and "abc" gives the fallback.
    const auto raw = ini.readValue(section, key);
    if (!raw || raw->isEmpty())
        return fallback;
    return parseInteger(QString::fromLatin1(*raw)).value_or(fallback);
}

std::uint8_t readOnOff(const IniFile &ini, const QByteArray &section, const char *key, int fallback)
{
    // Any non-zero number counts as on, so both "5" and "-1" give 1.
    return readInt(ini, section, key, fallback) != 0 ? 1 : 0;
}

QByteArray num(std::int64_t value)
{
    // Values are widened to 64 bits before printing, so an unsigned 32-bit value such as gapColor
    // keeps its positive value.
    return QByteArray::number(static_cast<qlonglong>(value));
}

} // namespace settingskeys

void readParameters()
{
    // Runs first so that g_systemScript is known before any dialog text is chosen. d, a default
    // Settings, supplies every fallback.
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

    // Out-of-range values are replaced by fixed numbers here, not by d's defaults: a size outside
    // 0..255 becomes 0, a colour above 24 bits becomes 0xFFFFFF, and a dpi outside 1..65535
    // becomes 300.
    s.gap = (size < 0 || size > 255) ? 0 : size;
    s.gapColor = (color < 0 || color > 0xFFFFFF) ? 0xFFFFFFu : static_cast<std::uint32_t>(color);
    s.dpi = (dpi < 1 || dpi > 65535) ? 300 : dpi;

    // From here on, catalogue lookups follow the language read from the file.
    g_currentLanguage = s.language;
}

namespace {

Values languageValues()
{
    // Holds the language alone, so writeLanguage rewrites only that key of the section.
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
    // When settings are kept in memory, nothing is written to the file.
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

    // A JPEG quality outside 0..100 becomes 100, and a PNG level outside 0..9 becomes 6.
    s.jpegQuality = static_cast<std::uint8_t>((quality < 0 || quality > 100) ? 100 : quality);
    s.pngLevel = static_cast<std::uint8_t>((level < 0 || level > 9) ? 6 : level);

    // The WebP keys live in a section of their own. A quality outside 0..100 falls back to the
    // default.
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

    // Out-of-range layout values fall back to the defaults in d. For example, a PerLine of 150
    // gives d.perLine.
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
    // A file without GIF_Color gets the image and WebP sections written first. The layout is then
    // written through a new IniFile rather than ini, which was opened before that write.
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
    // ViewerFit is read like the other keys even though it is not in the expectKeys list.
    s.viewerFit = readOnOff(ini, ViewingSection, "ViewerFit", d.viewerFit);
}

namespace {

Values viewingValues()
{
    const Settings &s = g_settings;
    // These four keys are always written. ViewerFit is also written when the file already has it,
    // so that a value changed back to the default is still saved.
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
    // Writes every section except Parameters in one call.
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
    // Parameters is listed twice, once with the language and once with the other parameter keys,
    // so together they write all ten of its keys.
    IniFile(iniFilePath())
        .writeSections({{ParametersSection, languageValues()},
                        {ParametersSection, parametersValues()},
                        {ImageParamsSection, imageParamsValues()},
                        {WebpSection, webpValues()},
                        {LayoutSection, layoutValues()},
                        {ViewingSection, viewingValues()}});
}

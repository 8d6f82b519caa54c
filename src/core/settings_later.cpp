// SPDX-License-Identifier: MIT
// The sections added after the first five: recent projects, frames, captions, colour and
// stitching. Each is written only once it is used, so older files stay as they were.
#include "core/settings.h"

#include <utility>
#include <vector>

#include "core/inifile.h"
#include "core/settings_p.h"

using namespace settingskeys;

namespace {

// A number in [low, high], else the default.
int readInRange(const IniFile &ini, const QByteArray &section, const char *key, int fallback,
                int low, int high)
{
    // Out-of-range values fall back to the default rather than being clamped. For example,
    // Radius=300 read with the range 0 to 255 gives 0, not 255.
    const int value = readInt(ini, section, key, fallback);
    return value < low || value > high ? fallback : value;
}

// Sections added later are written only once they hold something other than the defaults,
// so that a file of someone who never used them stays as it was.
void writeLaterSection(const QByteArray &section, bool defaults,
                       const std::vector<std::pair<QByteArray, QByteArray>> &values)
{
    // The file is read once here, only to check whether the section already holds its first key.
    const IniFile ini(iniFilePath());
    // With defaults, the section is written only if the file already has it, so a return to
    // defaults is still saved. A file that never had the section gets nothing. The values must not
    // be empty, since their first key is the marker.
    if (defaults && !ini.readValue(section, values.front().first))
        return;
    ini.writeValues(section, values);
}

// The four keys of [Frames], in file order. writeFrames and writeCaptions share them, so both
// write the same section.
std::vector<std::pair<QByteArray, QByteArray>> framesValues(const Settings &s)
{
    return {{"Frame", num(s.frame)},
            {"FrameColor", num(s.frameColor)},
            {"Radius", num(s.radius)},
            {"LineGap", num(s.lineGap)}};
}

} // namespace

QStringList readRecentProjects()
{
    const IniFile ini(iniFilePath());
    QStringList paths;
    // Reads File1 to File6. Missing or empty entries are skipped, so the list closes its gaps and
    // can be shorter than six.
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
    // All six keys are always written. Slots beyond the list get empty values, which
    // readRecentProjects skips. With two paths, File3 to File6 are left empty.
    for (int i = 0; i < kRecentProjectCount; ++i)
        values.emplace_back("File" + num(i + 1), paths.value(i).toUtf8());
    IniFile(iniFilePath()).writeValues(RecentProjectsSection, values);
}

QStringList withRecentProject(QStringList recent, const QString &path)
{
    // The match is an exact string comparison. For example, [a, b, c] with b gives [b, a, c], and
    // a seventh distinct path drops the oldest.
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
    // The colour goes through int and is limited to 0xFFFFFF, so the top byte is always zero.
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
    // The FitPreview key marks that [Viewing] exists. Without it, [Frames] would land ahead of
    // [Viewing] in a new file.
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
    // Sizes 1 to 5 are refused and become the default 0. Size=4 gives 0, Size=6 gives 6, and 0
    // keeps its meaning of a size taken from the picture.
    s.captionSize = size > 0 && size < 6 ? d.captionSize : size;
    s.captionColor =
        std::uint32_t(readInRange(ini, CaptionsSection, "Color", int(d.captionColor), 0, 0xFFFFFF));
    const auto font = ini.readValue(CaptionsSection, "Font");
    // A missing Font key and an empty one both end up as the empty default family.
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
    // Captions that differ from the defaults need [Frames] ahead of them. [Frames] is then written
    // with the current frame values, even if those are the defaults.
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
    // The same marker as in writeFrames: [Viewing] is written first so that [Colour] follows it.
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
    // Stitching is off by default, so only a switched-on value counts as a change.
    const bool defaults = g_settings.stitch == Settings().stitch;
    if (!defaults && !IniFile(iniFilePath()).readValue(ViewingSection, "FitPreview"))
        writeViewing(); // so that [Stitching] follows it
    writeLaterSection(StitchingSection, defaults, {{"Stitch", num(g_settings.stitch)}});
}

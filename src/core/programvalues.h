// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <functional>

#include <QString>

// Values fixed during start-up and read by every window.
extern QString g_programTitle;           // "Quiltora"
extern QString g_logFilePath;            // the error log, beside the settings file
extern QString g_workFolder;             // private folder for the description page, ends with '/'
extern QString g_descriptionPagePath;    // g_workFolder + g_programTitle + ".html"
extern QString g_descriptionPicturePath; // g_workFolder + g_programTitle + ".jpg"
extern std::int8_t g_borderAllowance;    // pixels every window adds to its width and height

// System metrics in pixels that size the message box.
extern int g_captionHeight;
extern int g_edgeWidth;
extern int g_edgeHeight;

// Set while any window re-evaluates its commands: a re-evaluation that finds it set does
// nothing. ReevaluationScope sets it and clears it again, also when a step fails.
extern bool g_reevaluationGuard;
class ReevaluationScope
{
public:
    ReevaluationScope() { g_reevaluationGuard = true; }
    ~ReevaluationScope() { g_reevaluationGuard = false; }
    ReevaluationScope(const ReevaluationScope &) = delete;
    ReevaluationScope &operator=(const ReevaluationScope &) = delete;
};

// Opens the About window; filled by the main window. Empty until then.
extern std::function<void()> g_showAboutSlot;
void showAbout();

// The maker's contact telephone number.
QString makerTelephone();

// The log beside the settings file: its path with the extension ".log".
QString logPathFor(const QString &iniPath);

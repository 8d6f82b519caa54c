// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <functional>

#include <QString>

// Values fixed during start-up and read by every window.
extern QString ProgramTitle;           // "Quiltora"
extern QString LogFilePath;            // the error log, beside the settings file
extern QString WorkFolder;             // private folder for the description page, ends with '/'
extern QString DescriptionPagePath;    // WorkFolder + ProgramTitle + ".html"
extern QString DescriptionPicturePath; // WorkFolder + ProgramTitle + ".jpg"
extern std::int8_t BorderAllowance;    // pixels every window adds to its width and height

// System metrics in pixels that size the message box.
extern int CaptionHeight;
extern int EdgeWidth;
extern int EdgeHeight;

// Set while any window re-evaluates its commands: a re-evaluation that finds it set does
// nothing. ReevaluationScope sets it and clears it again, also when a step fails.
extern bool ReevaluationGuard;
class ReevaluationScope
{
public:
    ReevaluationScope() { ReevaluationGuard = true; }
    ~ReevaluationScope() { ReevaluationGuard = false; }
    ReevaluationScope(const ReevaluationScope &) = delete;
    ReevaluationScope &operator=(const ReevaluationScope &) = delete;
};

// Opens the About window; filled by the main window. Empty until then.
extern std::function<void()> ShowAboutSlot;
void ShowAbout();

// The maker's contact telephone number.
QString MakerTelephone();

// The log beside the settings file: its path with the extension ".log".
QString LogPathFor(const QString &iniPath);

// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QStringList>

#include "cli/stripmerge.h"

// Sets up job to merge the project at projectPath as the desktop program merges it after
// Open project: its pictures in order with their edits and caption texts, and the sheet
// settings it keeps (the size only when the project names one). The output, the format's
// parameters, smoothing and colour management are the caller's. Reads the pictures' headers
// only. Returns why it cannot: the project's own refusal (ProjectError's message, on one
// line), or one line per picture that is missing, cannot be read or changed since the
// project was saved; a script must not get another sheet than the project shows.
QStringList setUpProjectJob(const QString &projectPath, StreamMergeJob &job);

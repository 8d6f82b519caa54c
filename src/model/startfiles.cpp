// SPDX-License-Identifier: MIT
#include "model/startfiles.h"

#include <algorithm>

#include <QFileInfo>

#include "core/language.h"
#include "model/listtexts.h"
#include "model/picturelist.h"
#include "model/projectfile.h"

// Each name is classified in one pass, and the first matching test decides. A missing or
// non-regular name is skipped before its extension is looked at, so a missing project counts as
// Missing, not as the one project.
StartFiles sortStartFiles(const QStringList &names)
{
    StartFiles sorted;
    for (int position = 0; position < names.size(); ++position) {
        const QString &name = names.at(position);
        // QFileInfo follows symbolic links: a link to a picture is opened, a dangling one
        // is missing.
        const QFileInfo info(name);
        // A project name is only checked once the name is known to be a regular file. The first
        // such project is kept and every later one is skipped as SecondProject.
        if (!info.exists())
            sorted.skipped.append({name, SkipReason::Missing, {}, position});
        else if (info.isDir())
            sorted.skipped.append({name, SkipReason::Folder, {}, position});
        else if (!info.isFile())
            sorted.skipped.append({name, SkipReason::NotRegularFile, {}, position});
        else if (isProjectFileName(name) && !sorted.project.isEmpty())
            sorted.skipped.append({name, SkipReason::SecondProject, {}, position});
        else if (isProjectFileName(name))
            sorted.project = info.absoluteFilePath();
        else {
            // Files keep the order given, and filePositions stays the same length as files, so a
            // loader index into files maps back to the name as given.
            sorted.files << info.absoluteFilePath();
            sorted.filePositions << position;
        }
    }
    return sorted;
}

QList<SkippedName> skippedInGivenOrder(const StartFiles &sorted, const QStringList &names,
                                       const QList<SkippedFile> &notLoaded)
{
    QList<SkippedName> all = sorted.skipped;
    for (const SkippedFile &file : notLoaded) {
        // The loader's index into sorted.files becomes a position among the names. An index out of
        // range gives -1, the loader's path is shown instead, and the entry sorts first. Example:
        // names a.png, gone.png, b.png give files a and b with positions 0 and 2; a failure at
        // index 1 becomes "b.png" at position 2, after gone.png at 1.
        const int position = sorted.filePositions.value(file.index, -1);
        all.append({position >= 0 ? names.value(position, file.path) : file.path,
                    SkipReason::NotLoaded, file.failure, position});
    }
    // stable_sort keeps entries with equal positions in the order they were appended.
    std::stable_sort(all.begin(), all.end(), [](const SkippedName &a, const SkippedName &b) {
        return a.position < b.position;
    });
    return all;
}

QString skippedNamesText(const QList<SkippedName> &skipped)
{
    QString text = uiText(listtexts::SkippedHeading);
    for (const SkippedName &s : skipped) {
        QString reason;
        switch (s.reason) {
        case SkipReason::Missing:
            reason = uiText(listtexts::NotFound);
            break;
        case SkipReason::Folder:
            reason = uiText(listtexts::IsFolder);
            break;
        case SkipReason::NotRegularFile:
            reason = uiText(listtexts::NotRegularFile);
            break;
        case SkipReason::NotLoaded:
            reason = loadFailureReason(s.failure);
            break;
        case SkipReason::SecondProject:
            reason = uiText(listtexts::SecondProject);
            break;
        }
        // Each entry goes on its own line after the heading, after a carriage return, as "name —
        // reason". An empty list gives just the heading.
        text += QLatin1Char('\r') + s.name + QStringLiteral(" — ") + reason;
    }
    return text;
}

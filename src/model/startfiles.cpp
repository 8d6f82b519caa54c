// SPDX-License-Identifier: MIT
#include "model/startfiles.h"

#include <QFileInfo>

#include "core/language.h"
#include "model/listtexts.h"

StartFiles sortStartFiles(const QStringList &names)
{
    StartFiles sorted;
    for (const QString &name : names) {
        // QFileInfo follows symbolic links: a link to a picture is opened, a dangling one
        // is missing.
        const QFileInfo info(name);
        if (!info.exists())
            sorted.skipped.append({name, SkipReason::Missing});
        else if (info.isDir())
            sorted.skipped.append({name, SkipReason::Folder});
        else if (!info.isFile())
            sorted.skipped.append({name, SkipReason::NotRegularFile});
        else
            sorted.files << info.absoluteFilePath();
    }
    return sorted;
}

QString skippedNamesText(const QList<SkippedName> &skipped)
{
    QString text = uiText(listtexts::SkippedHeading);
    for (const SkippedName &s : skipped) {
        const CatalogueText &reason = s.reason == SkipReason::Missing  ? listtexts::NotFound
                                      : s.reason == SkipReason::Folder ? listtexts::IsFolder
                                                                       : listtexts::NotRegularFile;
        text += QLatin1Char('\r') + s.name + QStringLiteral(" — ") + uiText(reason);
    }
    return text;
}

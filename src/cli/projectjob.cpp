// SPDX-License-Identifier: MIT
#include "cli/projectjob.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

#include "cli/rowsource.h"
#include "compose/sheetplan.h"
#include "model/projectfile.h"

namespace {

// The catalogue's message on one line: "The project cannot be opened: FILE: reason".
QString oneLine(QString message)
{
    return message.replace(QStringLiteral("\r\r"), QStringLiteral(": ")).replace(u'\r', u' ');
}

// Why the picture is not what the project saw, or an empty text.
QString problemOf(const ProjectPicture &p)
{
    const QFileInfo file(p.path);
    if (!file.exists())
        return QStringLiteral("not found");
    PictureSize size;
    try {
        size = readPictureSize(p.path);
    } catch (const std::exception &e) {
        return QStringLiteral("cannot be read as a picture: %1").arg(QString::fromUtf8(e.what()));
    }
    if (size.width != p.size.width || size.height != p.size.height)
        return QStringLiteral("is %1 x %2 pixels, not %3 x %4 as when the project was saved")
            .arg(size.width)
            .arg(size.height)
            .arg(p.size.width)
            .arg(p.size.height);
    // A pasted picture's file is the project's own; its size and time are not kept.
    if (p.pastedName.isEmpty() &&
        ((p.fileSize >= 0 && file.size() != p.fileSize) ||
         (p.modified >= 0 && file.lastModified().toMSecsSinceEpoch() != p.modified)))
        return QStringLiteral("changed after the project was saved (its file size or time "
                              "differs); open the project in Quiltora and save it again to "
                              "take the picture as it is now");
    return {};
}

} // namespace

QStringList setUpProjectJob(const QString &projectPath, StreamMergeJob &job)
{
    Project project;
    try {
        project = readProjectFile(projectPath);
    } catch (const ProjectError &e) {
        return {oneLine(e.message())};
    }
    QStringList problems;
    for (const ProjectPicture &p : project.pictures) {
        const QString problem = problemOf(p);
        if (!problem.isEmpty())
            problems << QDir::toNativeSeparators(p.path) + QStringLiteral(": ") + problem;
    }
    if (project.pictures.empty())
        problems << QDir::toNativeSeparators(projectPath) +
                        QStringLiteral(": the project holds no pictures");
    if (!problems.isEmpty())
        return problems;

    // The same settings the desktop composes with once the project has set them.
    Settings settings;
    applySheet(project.sheet, settings);
    const MergeParams params = MergeParams::fromSettings(0, settings);
    job.direction = params.direction;
    if (!job.size && project.sheet.size > 0)
        job.size = project.sheet.size;
    job.gap = params.gap;
    job.color = params.color;
    job.layout = params.layout;
    job.frameColor = params.frameColor;
    job.radius = params.radius;
    job.caption = params.caption;
    job.stitch = params.stitch;

    job.inputs.clear();
    job.edits.clear();
    job.captions.clear();
    for (const ProjectPicture &p : project.pictures) {
        job.inputs << p.path;
        EditRequest request;
        request.flipLeftRight = p.mirrored;
        request.quarterTurns = p.quarterTurns;
        request.crop = p.crop;
        request.cropOption = QStringLiteral("the project's crop");
        job.edits.push_back(request);
        // The list names a pasted picture by its list name, a file by its file name.
        const QString name = p.pastedName.isEmpty() ? p.path : p.pastedName;
        if (job.caption.kind != CaptionKind::None)
            job.captions.push_back(
                captionText(job.caption.kind, job.captions.size(), name, p.caption));
    }
    return {};
}

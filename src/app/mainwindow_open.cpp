// SPDX-License-Identifier: MIT
// The main window's Open: the open dialog, the files named at start and the files dropped on
// the window, added to the image list.
#include "app/mainwindow.h"

#include <algorithm>
#include <cmath>

#include <QApplication>
#include <QDragEnterEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QListWidget>
#include <QMimeData>
#include <QStackedWidget>

#include "core/filterlist.h"
#include "core/language.h"
#include "core/mergetexts.h"
#include "core/progress.h"
#include "dialogs/messagebox.h"
#include "dialogs/progresswindow.h"
#include "dialogs/shareddialogs.h"
#include "imaging/decode.h"
#include "look/cursors.h"
#include "look/windowconventions.h"
#include "model/addcommand.h"
#include "model/commandtexts.h"
#include "model/startfiles.h"

using namespace mergetexts;

namespace {

// Any extension of the imaging format table, as the open dialog lists them.
bool isPictureFile(const QString &path)
{
    return QFileInfo(path).isFile() &&
           imaging::formatFromPath(QFile::encodeName(path).toStdString()).has_value();
}

QStringList droppedPictures(const QMimeData *mime)
{
    QStringList paths;
    if (!mime || !mime->hasUrls())
        return paths;
    for (const QUrl &url : mime->urls()) {
        if (url.isLocalFile() && isPictureFile(url.toLocalFile()))
            paths << url.toLocalFile();
    }
    return paths;
}

} // namespace

std::optional<QStringList> MainWindow::chooseFilesWithDialog()
{
    QFileDialog *dialog = m_dialogs->openDialog;
    const std::uint8_t language = dialogLanguage();
    dialog->setWindowTitle(uiText(Information, language));
    dialog->setFileMode(QFileDialog::ExistingFiles);
    if (!m_lastOpenFolder.isEmpty())
        dialog->setDirectory(QFileInfo(m_lastOpenFolder).absolutePath());
    clearFileName(dialog);
    const QStringList filters =
        dialogFilterList(uiText(AllSupportedFiles, language) + m_openFilter);
    dialog->setNameFilters(filters);
    dialog->selectNameFilter(filters.value(m_dialogs->openTypeIndex - 1, filters.value(0)));
    applyOpenDialogTexts(dialog, language);
    if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty())
        return std::nullopt;
    m_dialogs->openTypeIndex = std::max(1, filterIndexOf(filters, dialog->selectedNameFilter()));
    return dialog->selectedFiles();
}

void MainWindow::onOpenTriggered()
{
    QApplication::processEvents();
    const std::optional<QStringList> files =
        m_chooseFiles ? m_chooseFiles() : chooseFilesWithDialog();
    if (!files || files->isEmpty())
        return;
    m_lastOpenFolder = files->first();
    QApplication::processEvents();
    addPictures(*files);
}

void MainWindow::useScreenThumbnailSide()
{
    m_list.setThumbnailSide(
        std::max(kThumbnailSide, int(std::lround(kThumbnailSide * devicePixelRatioF()))));
}

QList<SkippedFile> MainWindow::addPictures(const QStringList &paths, bool skipFailures)
{
    if (paths.isEmpty())
        return {};
    useScreenThumbnailSide();
    m_statusDefaultPage = 0;
    showStatusPage(0);
    m_firstNewRow = m_list.count();
    m_failedPath.clear();

    AddFilesResult result;
    try {
        ProgressSession progress(WindowConventions::ownerRectOf(this), this, ProgressLoading,
                                 paths.size(), false);
        result = skipFailures ? m_list.addFilesSkippingFailures(paths, this, progress)
                              : m_list.addFiles(paths, this, progress);
    } catch (...) {
        updateCommandStates();
        throw;
    }

    if (result.added) {
        m_history.record(std::make_unique<AddCommand>(m_firstNewRow, m_list.count() - m_firstNewRow,
                                                      commandtexts::Open));
        m_bodyPanel->setCurrentWidget(m_workingPanel);
        setProgramCursor(m_listView, CursorHand);
        m_listView->setCurrentRow(m_firstNewRow);
        m_listView->scrollToItem(m_listView->item(m_firstNewRow));
        m_listView->setFocus();
    } else if (result.failed || !result.skipped.isEmpty()) {
        if (result.failed)
            showMessageBox(loadFailureText(result.failedPath, result.failure), MessageError, false);
        // The list is back to what it held before this Open.
        showSelectedOrEmpty();
    }
    updateCommandStates();
    return result.skipped;
}

void MainWindow::openStartFiles(const QStringList &names)
{
    const StartFiles sorted = sortStartFiles(names);
    // A project ("Open with" on a .quiltora file) opens as Open project would; pictures named
    // beside it join its list.
    if (!sorted.project.isEmpty())
        openProject(sorted.project);
    QList<SkippedFile> notLoaded;
    if (!sorted.files.isEmpty()) {
        // The next open dialog starts where these files are, as after choosing them there.
        m_lastOpenFolder = sorted.files.first();
        notLoaded = addPictures(sorted.files, true);
    }
    // One message for every name left out, whether before or by the loader.
    const QList<SkippedName> skipped = skippedInGivenOrder(sorted, names, notLoaded);
    if (!skipped.isEmpty())
        showMessageBox(skippedNamesText(skipped), MessageError, false);
}

void MainWindow::dragEnterEvent(QDragEnterEvent *event)
{
    if (!droppedPictures(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent *event)
{
    const QStringList paths = droppedPictures(event->mimeData());
    if (paths.isEmpty())
        return;
    event->acceptProposedAction();
    // Added after the drop has finished, so the file manager is not kept waiting.
    QMetaObject::invokeMethod(
        this, [this, paths] { addPictures(paths); }, Qt::QueuedConnection);
}

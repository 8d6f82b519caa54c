// SPDX-License-Identifier: MIT
// The main window's commands over the image list, the preview and the status totals.
#include "app/mainwindow.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QScreen>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>

#include "windows/viewerwindow.h"
#include "core/language.h"
#include "core/progress.h"
#include "core/programvalues.h"
#include "core/settings.h"
#include "dialogs/progresswindow.h"
#include "dialogs/messagebox.h"
#include "dialogs/listwarningdialog.h"
#include "dialogs/descriptionwindow.h"
#include "dialogs/shortcutswindow.h"
#include "imaging/decode.h"
#include "look/cursors.h"
#include "look/pictureview.h"
#include "look/qtbitmap.h"
#include "look/windowconventions.h"
#include "model/startfiles.h"
#include "platform/fileproperties.h"
#include "windows/calculatorwindow.h"
#include "windows/resizetoolwindow.h"
#include "windows/optionsdialog.h"
#include "dialogs/filepropertiesdialog.h"
#include "core/filterlist.h"
#include "core/mergetexts.h"
#include "dialogs/shareddialogs.h"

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

void MainWindow::ComponentChange()
{
    if (!m_activated || ReevaluationGuard)
        return;
    ReevaluationScope guard;
    const bool has = m_list.HasPictures();
    mnNew->setEnabled(has);
    mnProperties->setEnabled(has);
    mnDelete->setEnabled(has);
    pmProperties->setVisible(has);
    pmDelete->setVisible(has);
    const bool view = m_list.canView();
    mnView->setEnabled(view);
    btnView_E->setEnabled(view);
    btnView_R->setEnabled(view);
    mnMove->menuAction()->setEnabled(m_list.canMove());
    mnMoveUp->setEnabled(m_list.canMoveUp());
    mnMoveDown->setEnabled(m_list.canMoveDown());
    pmMoveUp->setVisible(mnMoveUp->isEnabled());
    pmMoveDown->setVisible(mnMoveDown->isEnabled());
    updatePasteState();
}

void MainWindow::EnterEmptyState()
{
    m_statusDefaultPage = 2;
    showStatusPage(2);
    m_selectionGuard = true;
    m_list.Clear();
    ListView->clear();
    m_selectionGuard = false;
    m_previewed.reset();
    m_preview->setPicture(nullptr);
    m_previewPicture = imaging::Bitmap();
    SetZolvCursor(ListView, CUR3DARROW);
    QFont pictureFont(QStringLiteral("MS Sans Serif"));
    pictureFont.setPixelSize(13);
    lblPicture->setFont(pictureFont);
    QPalette grey = lblPicture->palette();
    grey.setColor(QPalette::WindowText, Qt::gray);
    lblPicture->setPalette(grey);
    lblPicture->setText(Tx(Picture));
    lblPicture->setToolTip(QString());
    lblTotal->setText(QStringLiteral("0 "));
    lblWidth->setText(QStringLiteral(" 0"));
    lblHeight->setText(QStringLiteral(" 0"));
    pnlBody->setCurrentWidget(lblInformation);
}

void MainWindow::showPictureSize(int width, int height)
{
    QFont sizeFont(QStringLiteral("Tahoma"));
    sizeFont.setPixelSize(13);
    lblPicture->setFont(sizeFont);
    QPalette black = lblPicture->palette();
    black.setColor(QPalette::WindowText, Qt::black);
    lblPicture->setPalette(black);
    lblPicture->setText(QStringLiteral(" %1 x %2 ").arg(width).arg(height));
    lblPicture->setToolTip(HintTooltip(Tx(PictureSizeHint)));
}

void MainWindow::showTotals()
{
    // The space keeps the value apart from the colon label before it.
    lblTotal->setText(QString::number(m_list.count()));
    lblWidth->setText(QStringLiteral(" ") + FormatNumber(m_list.MinWidth(), 0));
    lblHeight->setText(QStringLiteral(" ") + FormatNumber(m_list.MinHeight(), 0));
}

void MainWindow::showPreview(int index)
{
    const TImageEntry &entry = m_list.entry(index);
    m_previewed = index;
    m_preview->setPicture(nullptr);
    // A copy: the preview must not depend on the entry's pixels staying where they are.
    m_previewPicture = entry.Picture;
    m_preview->setPicture(&m_previewPicture);
    showPictureSize(entry.Picture.width(), entry.Picture.height());
}

void MainWindow::ListViewSelectItem(int row)
{
    if (m_selectionGuard || row < 0 || row >= m_list.count())
        return;
    m_selectionGuard = true;
    m_list.setSelected(row);
    if (m_previewed != row) {
        try {
            showPreview(row);
            ComponentChange();
        } catch (...) {
            m_selectionGuard = false;
            throw;
        }
    } else {
        ComponentChange();
    }
    m_selectionGuard = false;
}

std::optional<QStringList> MainWindow::chooseFilesWithDialog()
{
    QFileDialog *dialog = m_dialogs->OpenDialog;
    const std::uint8_t language = DialogLanguage();
    dialog->setWindowTitle(Tx(Information, language));
    dialog->setFileMode(QFileDialog::ExistingFiles);
    if (!m_lastOpenFolder.isEmpty())
        dialog->setDirectory(QFileInfo(m_lastOpenFolder).absolutePath());
    ClearFileName(dialog);
    const QStringList filters = DialogFilterList(Tx(AllSupportedFiles, language) + m_openFilter);
    dialog->setNameFilters(filters);
    dialog->selectNameFilter(filters.value(m_dialogs->OpenTypeIndex - 1, filters.value(0)));
    ApplyOpenDialogTexts(dialog, language);
    if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty())
        return std::nullopt;
    m_dialogs->OpenTypeIndex = std::max(1, FilterIndexOf(filters, dialog->selectedNameFilter()));
    return dialog->selectedFiles();
}

void MainWindow::mnOpenClick()
{
    QApplication::processEvents();
    const std::optional<QStringList> files =
        m_chooseFiles ? m_chooseFiles() : chooseFilesWithDialog();
    if (!files || files->isEmpty())
        return;
    m_lastOpenFolder = files->first();
    QApplication::processEvents();
    AddPictures(*files);
}

void MainWindow::AddPictures(const QStringList &paths)
{
    if (paths.isEmpty())
        return;
    m_statusDefaultPage = 0;
    showStatusPage(0);
    m_firstNewRow = m_list.count();
    m_failedPath.clear();

    AddFilesResult result;
    try {
        ProgressSession progress(WindowConventions::ownerRectOf(this), this, pkLoading,
                                 paths.size(), false);
        result = m_list.AddFiles(paths, this, progress);
    } catch (...) {
        ComponentChange();
        throw;
    }

    if (result.added) {
        pnlBody->setCurrentWidget(pnlWorkingPanel);
        SetZolvCursor(ListView, CUR3DHAND);
        ListView->setCurrentRow(m_firstNewRow);
        ListView->scrollToItem(ListView->item(m_firstNewRow));
        ListView->setFocus();
    } else if (result.failed) {
        ShowMessageBox(LoadFailureText(result.failedPath), mkError, false);
        // The list is back to what it held before this Open.
        if (m_list.count() == 0) {
            EnterEmptyState();
        } else {
            const int selected = m_list.Selected().value_or(0);
            m_previewed.reset();
            ListView->setCurrentRow(selected);
            ListView->scrollToItem(ListView->item(selected));
            ListViewSelectItem(selected);
            showTotals();
        }
    }
    ComponentChange();
}

void MainWindow::openStartFiles(const QStringList &names)
{
    const StartFiles sorted = SortStartFiles(names);
    if (!sorted.skipped.isEmpty())
        ShowMessageBox(SkippedNamesText(sorted.skipped), mkError, false);
    if (sorted.files.isEmpty())
        return;
    // The next open dialog starts where these files are, as after choosing them there.
    m_lastOpenFolder = sorted.files.first();
    AddPictures(sorted.files);
}

void MainWindow::entryAppended(int index)
{
    const TImageEntry &entry = m_list.entry(index);
    static const QFileIconProvider icons;
    const QIcon icon = entry.Thumbnail.isNull()
                           ? icons.icon(QFileInfo(entry.FilePath))
                           : QIcon(QPixmap::fromImage(WrapBitmap(entry.Thumbnail)));
    auto *item = new QListWidgetItem(icon, entry.FileName);
    m_selectionGuard = true;
    ListView->insertItem(index, item);
    ListView->setCurrentRow(index);
    m_selectionGuard = false;
    ListView->scrollToItem(item);
    // A preview copies the picture's pixels to the display, and an Open ends by selecting its
    // first picture again: pictures that follow quickly are listed without one.
    if (index == m_firstNewRow || !m_lastPreview.isValid() ||
        m_lastPreview.elapsed() >= kPreviewIntervalMs) {
        showPreview(index);
        m_lastPreview.start();
    }
    showTotals();
}

void MainWindow::loadFailed(const QString &path, const QString &)
{
    m_failedPath = path;
    m_selectionGuard = true;
    while (ListView->count() > m_list.count())
        delete ListView->takeItem(ListView->count() - 1);
    m_selectionGuard = false;
    m_preview->setPicture(nullptr);
    m_previewPicture = imaging::Bitmap();
    m_previewed.reset();
}

void MainWindow::waiting()
{
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void MainWindow::mnViewClick()
{
    if (!m_list.canView())
        return;
    TargetSize = m_list.TargetSizeFor(Settings.Direction);
    const bool saved = ShowMergedViewer(this, m_list, *m_dialogs);
    if (saved && Settings.Clear) {
        EnterEmptyState();
        ComponentChange();
    }
}

void MainWindow::mnDeleteClick()
{
    if (!m_list.Selected())
        return;
    const int row = *m_list.Selected();
    m_list.DeleteSelected();
    m_selectionGuard = true;
    delete ListView->takeItem(row);
    m_selectionGuard = false;
    if (m_list.count() == 0) {
        EnterEmptyState();
    } else {
        const int selected = m_list.Selected().value_or(0);
        m_previewed.reset();
        ListView->setCurrentRow(selected);
        ListView->scrollToItem(ListView->item(selected));
        ListViewSelectItem(selected);
        showTotals();
    }
    ComponentChange();
}

void MainWindow::mnMoveClick(int tag)
{
    if (!m_list.Selected())
        return;
    const int from = *m_list.Selected();
    if (tag == 0)
        m_list.MoveSelectedUp();
    else
        m_list.MoveSelectedDown();
    const int to = m_list.Selected().value_or(from);
    if (to != from) {
        m_selectionGuard = true;
        QListWidgetItem *item = ListView->takeItem(from);
        ListView->insertItem(to, item);
        ListView->setCurrentRow(to);
        m_selectionGuard = false;
        m_previewed = to;
    }
    ComponentChange();
    ListView->setFocus();
}

void MainWindow::syncRowsFromList()
{
    // A row dragged within the list: apply the same move to the image list, one step at a
    // time as Move does.
    if (m_selectionGuard || !m_list.Selected())
        return;
    const int from = *m_list.Selected();
    const int to = ListView->currentRow();
    if (to < 0 || to == from)
        return;
    m_selectionGuard = true;
    while (m_list.Selected() && *m_list.Selected() < to)
        m_list.MoveSelectedDown();
    while (m_list.Selected() && *m_list.Selected() > to)
        m_list.MoveSelectedUp();
    m_selectionGuard = false;
    m_previewed = to;
    ComponentChange();
}

void MainWindow::mnNewClick()
{
    if (m_list.HasPictures() && Settings.Message && !askDiscard(Tx(WarningNew)))
        return;
    if (!Settings.Message)
        WriteParameters();
    EnterEmptyState();
    ComponentChange();
}

bool MainWindow::askDiscard(const QString &text)
{
    return ShowWarning(WindowConventions::ownerRectOf(this), Tx(WarningTitle), text);
}

void MainWindow::mnPropertiesClick()
{
    if (!m_list.Selected())
        return;
    const TImageEntry &entry = m_list.entry(*m_list.Selected());
    if (!QFileInfo::exists(entry.FilePath)) {
        ShowMessageBox(Tx(FileNotFound), mkError, false);
        return;
    }
    if (!ShowDesktopFileProperties(entry.FilePath))
        ShowFilePropertiesDialog(this, entry.FilePath, entry.Picture.width(),
                                 entry.Picture.height());
}

void MainWindow::mnOptionsClick()
{
    if (ShowOptionsDialog(WindowConventions::ownerRectOf(this), m_dialogs->ColorDialog) &&
        (OptionsChanged & 2))
        ListView->viewport()->update();
}

void MainWindow::mnResizeClick()
{
    // The main window waits out of sight while the tool is open. Hidden, not moved off the
    // screen: window managers that keep windows on the screen (openbox) pulled it back into
    // view. It comes back where it was.
    const QPoint place = pos();
    hide();
    ShowResizeTool(this, *m_dialogs);
    move(place);
    show();
    activateWindow();
}

void MainWindow::mnCalculatorClick()
{
    ShowCalculator(WindowConventions::ownerRectOf(this));
}

void MainWindow::mnDescriptionClick()
{
    ShowDescription(WindowConventions::ownerRectOf(this));
}

void MainWindow::mnInfoClick()
{
    ShowMessageBoxOver(WindowConventions::ownerRectOf(this), Tx(InfoMessage), mkInformation, false);
}

void MainWindow::mnKeyboardClick()
{
    ShowKeyboardShortcuts(WindowConventions::ownerRectOf(this), newHint(), viewHint(),
                          calculatorHint());
}

void MainWindow::ListViewMouseDown(const QPoint &pos)
{
    if (!m_list.Selected())
        return;
    if (mnMove->menuAction()->isEnabled()) {
        mnMoveUp->setEnabled(m_list.canMoveUp());
        mnMoveDown->setEnabled(m_list.canMoveDown());
    }
    pmMoveUp->setVisible(mnMoveUp->isEnabled());
    pmMoveDown->setVisible(mnMoveDown->isEnabled());
    pmListview->popup(ListView->viewport()->mapToGlobal(pos));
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
        this, [this, paths] { AddPictures(paths); }, Qt::QueuedConnection);
}

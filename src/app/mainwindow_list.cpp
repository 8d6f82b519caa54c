// SPDX-License-Identifier: MIT
// The main window's commands over the image list, the preview and the status totals.
#include "app/mainwindow.h"

#include <QApplication>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QStackedWidget>
#include <QToolButton>

#include "core/language.h"
#include "core/mergetexts.h"
#include "core/programvalues.h"
#include "core/settings.h"
#include "dialogs/listwarningdialog.h"
#include "dialogs/shareddialogs.h"
#include "imaging/colourtransform.h"
#include "look/cursors.h"
#include "look/pictureview.h"
#include "look/qtbitmap.h"
#include "look/windowconventions.h"
#include "model/commandtexts.h"
#include "model/deletecommand.h"
#include "model/movecommand.h"
#include "model/replacelistcommand.h"
#include "windows/viewerwindow.h"

using namespace mergetexts;

namespace {

// A thumbnail keeps its picture's shape. Centred in a clear square, every row gets the same
// icon box: the row height stays the list's own and the names line up.
// The thumbnail was made at the screen's device pixel ratio, so it stays sharp at scale 2.
QIcon squareThumbnail(const imaging::Bitmap &thumbnail, std::int32_t side)
{
    QPixmap square(side, side);
    square.fill(Qt::transparent);
    QPainter painter(&square);
    const QImage image = wrapBitmap(thumbnail);
    painter.drawImage((side - image.width()) / 2, (side - image.height()) / 2, image);
    painter.end();
    square.setDevicePixelRatio(qreal(side) / kThumbnailSide);
    return QIcon(square);
}

QIcon rowIcon(const PictureEntry &entry, std::int32_t side)
{
    static const QFileIconProvider icons;
    return entry.thumbnail.isNull() ? icons.icon(QFileInfo(entry.filePath))
                                    : squareThumbnail(entry.thumbnail, side);
}

} // namespace

void MainWindow::updateCommandStates()
{
    if (!m_activated || g_reevaluationGuard)
        return;
    ReevaluationScope guard;
    const bool has = m_list.hasPictures();
    m_newAction->setEnabled(has);
    m_propertiesAction->setEnabled(has);
    m_deleteAction->setEnabled(has);
    m_popupPropertiesAction->setVisible(has);
    m_popupDeleteAction->setVisible(has);
    const bool view = m_list.canView();
    m_viewAction->setEnabled(view);
    m_viewEnglishButton->setEnabled(view);
    m_viewRussianButton->setEnabled(view);
    m_moveAction->menuAction()->setEnabled(m_list.canMove());
    m_moveUpAction->setEnabled(m_list.canMoveUp());
    m_moveDownAction->setEnabled(m_list.canMoveDown());
    m_popupMoveUpAction->setVisible(m_moveUpAction->isEnabled());
    m_popupMoveDownAction->setVisible(m_moveDownAction->isEnabled());
    updatePasteState();
    updateHistoryStates();
    updateCaptionStates();
}

void MainWindow::enterEmptyState()
{
    m_statusDefaultPage = 2;
    showStatusPage(2);
    m_selectionGuard = true;
    m_list.clear();
    m_listView->clear();
    m_selectionGuard = false;
    m_previewed.reset();
    m_preview->setPicture(nullptr);
    m_previewPicture = imaging::Bitmap();
    setProgramCursor(m_listView, CursorArrow);
    QFont pictureFont(QStringLiteral("MS Sans Serif"));
    pictureFont.setPixelSize(13);
    m_pictureLabel->setFont(pictureFont);
    QPalette grey = m_pictureLabel->palette();
    grey.setColor(QPalette::WindowText, Qt::gray);
    m_pictureLabel->setPalette(grey);
    m_pictureLabel->setText(uiText(Picture));
    m_pictureLabel->setToolTip(QString());
    m_totalLabel->setText(QStringLiteral("0 "));
    m_widthLabel->setText(QStringLiteral(" 0"));
    m_heightLabel->setText(QStringLiteral(" 0"));
    m_bodyPanel->setCurrentWidget(m_informationLabel);
}

void MainWindow::showPictureSize(int width, int height)
{
    QFont sizeFont(QStringLiteral("Tahoma"));
    sizeFont.setPixelSize(13);
    m_pictureLabel->setFont(sizeFont);
    QPalette black = m_pictureLabel->palette();
    black.setColor(QPalette::WindowText, Qt::black);
    m_pictureLabel->setPalette(black);
    m_pictureLabel->setText(QStringLiteral(" %1 x %2 ").arg(width).arg(height));
    m_pictureLabel->setToolTip(hintTooltip(uiText(PictureSizeHint)));
}

void MainWindow::showTotals()
{
    // The space keeps the value apart from the colon label before it.
    m_totalLabel->setText(QString::number(m_list.count()));
    m_widthLabel->setText(QStringLiteral(" ") + formatNumber(m_list.minWidth(), 0));
    m_heightLabel->setText(QStringLiteral(" ") + formatNumber(m_list.minHeight(), 0));
}

void MainWindow::showForScreen(imaging::Bitmap &preview, const PictureEntry &entry) const
{
    // The screen is taken for sRGB, as the thumbnails and the viewer take it.
    if (g_settings.colourManagement != 0)
        imaging::convertToSrgb(preview, entry.info.profile);
}

void MainWindow::showPreview(int index)
{
    const PictureEntry &entry = m_list.entry(index);
    m_previewed = index;
    m_preview->setPicture(nullptr);
    // A copy: the preview must not depend on the entry's pixels staying where they are.
    m_previewPicture = imaging::applyEdits(entry.picture, entry.edits);
    showForScreen(m_previewPicture, entry);
    m_preview->setPicture(&m_previewPicture);
    showPictureSize(m_previewPicture.width(), m_previewPicture.height());
}

void MainWindow::listViewSelectItem(int row)
{
    if (m_selectionGuard || row < 0 || row >= m_list.count())
        return;
    m_selectionGuard = true;
    m_list.setSelected(row);
    if (m_previewed != row) {
        try {
            showPreview(row);
            updateCommandStates();
        } catch (...) {
            m_selectionGuard = false;
            throw;
        }
    } else {
        updateCommandStates();
    }
    m_selectionGuard = false;
}

void MainWindow::entryAppended(int index)
{
    const PictureEntry &entry = m_list.entry(index);
    auto *item = new QListWidgetItem(rowIcon(entry, m_list.thumbnailSide()), entry.fileName);
    showRowCaption(item, entry);
    m_selectionGuard = true;
    m_listView->insertItem(index, item);
    m_listView->setCurrentRow(index);
    m_selectionGuard = false;
    m_listView->scrollToItem(item);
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
    while (m_listView->count() > m_list.count())
        delete m_listView->takeItem(m_listView->count() - 1);
    m_selectionGuard = false;
    m_preview->setPicture(nullptr);
    m_previewPicture = imaging::Bitmap();
    m_previewed.reset();
}

void MainWindow::waiting()
{
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void MainWindow::onViewTriggered()
{
    if (!m_list.canView())
        return;
    g_targetSize = m_list.targetSizeFor(g_settings.direction);
    const bool saved = showMergedViewer(this, m_list, *m_dialogs);
    if (saved && g_settings.clearAfterSave) {
        m_history.perform(m_list, std::make_unique<ReplaceListCommand>(std::vector<PictureEntry>(),
                                                                       commandtexts::New));
        enterEmptyState();
        updateCommandStates();
    }
}

void MainWindow::onDeleteTriggered()
{
    if (!m_list.selected())
        return;
    const int row = *m_list.selected();
    m_history.perform(m_list, std::make_unique<DeleteCommand>(row));
    m_selectionGuard = true;
    delete m_listView->takeItem(row);
    m_selectionGuard = false;
    showSelectedOrEmpty();
    updateCommandStates();
}

void MainWindow::onMoveTriggered(int tag)
{
    if (!m_list.selected())
        return;
    const int from = *m_list.selected();
    if (tag == 0 ? m_list.canMoveUp() : m_list.canMoveDown())
        m_history.perform(m_list,
                          std::make_unique<MoveCommand>(from, tag == 0 ? from - 1 : from + 1));
    const int to = m_list.selected().value_or(from);
    if (to != from) {
        m_selectionGuard = true;
        QListWidgetItem *item = m_listView->takeItem(from);
        m_listView->insertItem(to, item);
        m_listView->setCurrentRow(to);
        m_selectionGuard = false;
        m_previewed = to;
    }
    updateCommandStates();
    m_listView->setFocus();
}

void MainWindow::syncRowsFromList()
{
    // A row dragged within the list: the same move in the image list, one step to undo.
    if (m_selectionGuard || !m_list.selected())
        return;
    const int from = *m_list.selected();
    const int to = m_listView->currentRow();
    if (to < 0 || to == from)
        return;
    m_selectionGuard = true;
    m_history.perform(m_list, std::make_unique<MoveCommand>(from, to));
    m_selectionGuard = false;
    m_previewed = to;
    updateCommandStates();
}

void MainWindow::onNewTriggered()
{
    if (m_list.hasPictures() && g_settings.confirmDiscard && !askDiscard(uiText(WarningNew)))
        return;
    if (!g_settings.confirmDiscard)
        writeParameters();
    m_history.perform(m_list, std::make_unique<ReplaceListCommand>(std::vector<PictureEntry>(),
                                                                   commandtexts::New));
    enterEmptyState();
    updateCommandStates();
}

bool MainWindow::askDiscard(const QString &text)
{
    return showWarning(WindowConventions::ownerRectOf(this), uiText(WarningTitle), text);
}

void MainWindow::listViewMouseDown(const QPoint &pos)
{
    if (!m_list.selected())
        return;
    if (m_moveAction->menuAction()->isEnabled()) {
        m_moveUpAction->setEnabled(m_list.canMoveUp());
        m_moveDownAction->setEnabled(m_list.canMoveDown());
    }
    m_popupMoveUpAction->setVisible(m_moveUpAction->isEnabled());
    m_popupMoveDownAction->setVisible(m_moveDownAction->isEnabled());
    m_listPopup->popup(m_listView->viewport()->mapToGlobal(pos));
}

// After pictures left the list: the empty look, or the selected picture shown again.
void MainWindow::showSelectedOrEmpty()
{
    if (m_list.count() == 0) {
        enterEmptyState();
        return;
    }
    const int selected = m_list.selected().value_or(0);
    m_previewed.reset();
    m_listView->setCurrentRow(selected);
    m_listView->scrollToItem(m_listView->item(selected));
    listViewSelectItem(selected);
    showTotals();
}

void MainWindow::showListAfterChange()
{
    m_selectionGuard = true;
    m_listView->clear();
    for (const PictureEntry &entry : m_list.entries()) {
        auto *row = new QListWidgetItem(rowIcon(entry, m_list.thumbnailSide()), entry.fileName);
        showRowCaption(row, entry);
        m_listView->addItem(row);
    }
    m_selectionGuard = false;
    m_previewed.reset();
    if (m_list.count() == 0) {
        enterEmptyState();
        updateCommandStates();
        return;
    }
    m_statusDefaultPage = 0;
    showStatusPage(0);
    m_bodyPanel->setCurrentWidget(m_workingPanel);
    setProgramCursor(m_listView, CursorHand);
    if (const std::optional<int> selected = m_list.selected()) {
        m_selectionGuard = true;
        m_listView->setCurrentRow(*selected);
        m_selectionGuard = false;
        m_listView->scrollToItem(m_listView->item(*selected));
        showPreview(*selected);
    } else {
        m_preview->setPicture(nullptr);
        m_previewPicture = imaging::Bitmap();
        m_pictureLabel->setText(uiText(Picture));
        m_pictureLabel->setToolTip(QString());
    }
    showTotals();
    updateCommandStates();
}

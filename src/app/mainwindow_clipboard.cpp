// SPDX-License-Identifier: MIT
// The main window's Paste: a picture from the clipboard, or picture files copied in a file
// manager, added to the end of the list as Open adds files.
#include "app/mainwindow.h"

#include <new>

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QStackedWidget>
#include <QUrl>

#include "core/displaytexts.h"
#include "core/language.h"
#include "dialogs/messagebox.h"
#include "imaging/errors.h"
#include "look/cursors.h"
#include "look/qtbitmap.h"
#include "model/addcommand.h"
#include "model/commandtexts.h"
#include "model/picturelist.h"

namespace {

// Local files among the copied addresses; a file manager copies files this way.
QStringList copiedFiles(const QMimeData *data)
{
    QStringList files;
    if (!data || !data->hasUrls())
        return files;
    for (const QUrl &url : data->urls()) {
        if (url.isLocalFile())
            files << url.toLocalFile();
    }
    return files;
}

// Bits per pixel the clipboard's picture carries: its colour channels, with alpha only where
// the picture uses it (32-bit pixels without alpha hold 24 bits of colour).
int bitDepthOf(const QImage &image)
{
    const QPixelFormat format = image.pixelFormat();
    if (format.colorModel() != QPixelFormat::RGB && format.colorModel() != QPixelFormat::BGR)
        return image.depth(); // indexed, grey and the rarer models: their stored bits
    return format.redSize() + format.greenSize() + format.blueSize() +
           (image.hasAlphaChannel() ? format.alphaSize() : 0);
}

} // namespace

void MainWindow::buildClipboardCommands(QMenu *edit)
{
    m_pasteAction = edit->addAction(uiText(displaytexts::Paste));
    m_pasteAction->setObjectName(QStringLiteral("pasteAction"));
    m_pasteAction->setStatusTip(uiText(displaytexts::PasteHint));
    m_pasteAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_V));
    m_pasteAction->setShortcutContext(Qt::WindowShortcut);
    addAction(m_pasteAction);
    connect(m_pasteAction, &QAction::triggered, this, &MainWindow::pasteFromClipboard);
    // Another program may fill or empty the clipboard at any time.
    connect(QApplication::clipboard(), &QClipboard::dataChanged, this,
            &MainWindow::updatePasteState);
    updatePasteState();
}

void MainWindow::updatePasteState()
{
    if (!m_pasteAction)
        return;
    const QMimeData *data = QApplication::clipboard()->mimeData();
    m_pasteAction->setEnabled(data && (data->hasImage() || !copiedFiles(data).isEmpty()));
}

void MainWindow::pasteFromClipboard()
{
    const QMimeData *data = QApplication::clipboard()->mimeData();
    const QStringList files = copiedFiles(data);
    if (!files.isEmpty()) {
        addPictures(files);
        return;
    }
    if (!data || !data->hasImage())
        return;
    const QString name =
        uiText(displaytexts::ClipboardName).arg(QString::number(m_clipboardPictures + 1));
    imaging::Bitmap picture;
    int bitDepth = 0;
    try {
        const QImage image = qvariant_cast<QImage>(data->imageData());
        bitDepth = bitDepthOf(image);
        picture = bitmapFromImage(image);
    } catch (const imaging::Error &) {
        showMessageBox(loadFailureText(name), MessageError, false);
        return;
    } catch (const std::bad_alloc &) {
        showMessageBox(loadFailureText(name), MessageError, false);
        return;
    }
    ++m_clipboardPictures;
    m_statusDefaultPage = 0;
    showStatusPage(0);
    m_firstNewRow = m_list.count();
    useScreenThumbnailSide();
    m_list.addPicture(std::move(picture), name, this, bitDepth);
    m_history.record(std::make_unique<AddCommand>(m_firstNewRow, 1, commandtexts::Paste));
    m_bodyPanel->setCurrentWidget(m_workingPanel);
    setProgramCursor(m_listView, CursorHand);
    m_listView->setCurrentRow(m_firstNewRow);
    m_listView->scrollToItem(m_listView->item(m_firstNewRow));
    m_listView->setFocus();
    updateCommandStates();
}

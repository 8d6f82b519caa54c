// SPDX-License-Identifier: MIT
// The viewer's zoom and clipboard: the Edit and Zoom menus and the scale in the status line.
#include "windows/viewerwindow.h"

#include <exception>

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QMenuBar>
#include <QMimeData>

#include "core/displaytexts.h"
#include "core/language.h"
#include "core/settings.h"
#include "core/stitchtexts.h"
#include "dialogs/messagebox.h"
#include "look/menustyle.h"
#include "look/pictureview.h"
#include "look/qtbitmap.h"
#include "look/viewzoom.h"
#include "look/windowconventions.h"
#include "windows/clipboardpicture.h"

using namespace displaytexts;

// Unlike the menu helper in buildUi, this helper takes a list of shortcuts and adds no icon. Each
// action is also added to the window, so its shortcut works while the menus are closed.
void ViewerWindow::buildZoomMenus(QMenuBar *bar)
{
    const auto item = [this](QMenu *menu, const CatalogueText &caption, const CatalogueText &hint,
                             const QList<QKeySequence> &keys) {
        QAction *a = menu->addAction(uiText(caption));
        a->setStatusTip(uiText(hint));
        a->setShortcuts(keys);
        a->setShortcutContext(Qt::WindowShortcut);
        addAction(a);
        return a;
    };
    QMenu *edit = bar->addMenu(uiText(Edit));
    edit->setObjectName(QStringLiteral("editMenu"));
    // Copy is wired to copyToClipboard, which does nothing while there is no merged picture.
    m_copyAction = item(edit, Copy, CopyHint, {QKeySequence(Qt::CTRL | Qt::Key_C)});
    connect(m_copyAction, &QAction::triggered, this, &ViewerWindow::copyToClipboard);

    QMenu *zoom = bar->addMenu(uiText(Zoom));
    zoom->setObjectName(QStringLiteral("zoomMenu"));
    zoom->menuAction()->setStatusTip(uiText(ZoomHint));
    // Ctrl+= too: on most keyboards plus is the shifted equals key.
    QAction *in =
        item(zoom, ZoomIn, ZoomInHint,
             {QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)});
    // Zoom in and out only step the view's scale; showScale then updates the label through
    // scaleChanged.
    QAction *out = item(zoom, ZoomOut, ZoomOutHint, {QKeySequence(Qt::CTRL | Qt::Key_Minus)});
    zoom->addSeparator();
    // Ctrl+0 and Ctrl+1 choose fitting and 1:1 and also store that choice in g_settings.viewerFit.
    QAction *fit = item(zoom, FitToWindow, FitToWindowHint, {QKeySequence(Qt::CTRL | Qt::Key_0)});
    QAction *actual = item(zoom, ActualSize, ActualSizeHint, {QKeySequence(Qt::CTRL | Qt::Key_1)});
    connect(in, &QAction::triggered, this, [this] { m_pictureView->zoomIn(); });
    connect(out, &QAction::triggered, this, [this] { m_pictureView->zoomOut(); });
    // Fit and 1:1 are the choices the next viewer opens with; steps in between are not.
    connect(fit, &QAction::triggered, this, [this] {
        g_settings.viewerFit = 1;
        m_pictureView->setFitting(true);
    });
    connect(actual, &QAction::triggered, this, [this] {
        g_settings.viewerFit = 0;
        m_pictureView->zoomToActualSize();
    });
    // Only a stitching viewer has seams to show.
    if (g_settings.stitch) {
        zoom->addSeparator();
        m_seamsAction = item(zoom, stitchtexts::ShowSeams, stitchtexts::ShowSeamsHint,
                             {QKeySequence(Qt::CTRL | Qt::Key_M)});
        // Checkable, so toggled fires with the new state on each change, and the lambda shows or
        // hides the view's marks to match.
        m_seamsAction->setCheckable(true);
        connect(m_seamsAction, &QAction::toggled, this,
                [this](bool on) { m_pictureView->setMarksShown(on); });
    }
    // Only the two menus built here are hooked; buildUi hooks the others.
    for (QMenu *m : {edit, zoom})
        createWindowMenuRenderer(this)->hookItemTree(m->menuAction());
}

// A whole percentage is shown without decimals and any other value with one decimal. For example,
// 100.0 gives "100", and a fractional value such as 66.66 is formatted with one decimal.
void ViewerWindow::showScale()
{
    const double percent = viewzoom::percent(m_pictureView->scale());
    const QString number = percent == double(qint64(percent)) ? QString::number(qint64(percent))
                                                              : formatNumber(percent, 1);
    m_scaleLabel->setText(uiText(ScaleStatus).arg(number));
}

// Each stitched picture gets a one-pixel mark along its leading edge. When stacked, it is a
// horizontal line across its width at its top y; side by side, it is a vertical line down its
// height at its left x. For example, a stacked picture at (0, 480) that is 800 wide gives QRect(0,
// 480, 800, 1).
void ViewerWindow::showStitches()
{
    const SheetPlan &plan = m_composer.plan();
    const bool stacked = g_settings.direction == MergeDirection::Vertical;
    std::vector<QRect> seams;
    for (const PlannedPicture &p : plan.pictures) {
        if (!p.stitched)
            continue;
        seams.push_back(stacked ? QRect(int(p.place.x), int(p.place.y), int(p.place.width), 1)
                                : QRect(int(p.place.x), int(p.place.y), 1, int(p.place.height)));
    }
    // The marks are handed to the view even when stitching is off; only the label depends on the
    // setting.
    m_pictureView->setMarks(std::move(seams));
    if (!g_settings.stitch) {
        m_stitchLabel->clear();
        return;
    }
    const int removed = plan.stitches.seamsStitched();
    if (removed == 0) {
        m_stitchLabel->setText(uiText(stitchtexts::NoOverlaps));
        return;
    }
    // Stacked pictures report removed rows and side-by-side pictures removed columns; the first
    // argument is the seam count and the second the number of lines removed.
    m_stitchLabel->setText(
        uiText(stacked ? stitchtexts::OverlapsRemovedRows : stitchtexts::OverlapsRemovedColumns)
            .arg(formatNumber(double(removed), 0),
                 formatNumber(double(plan.stitches.linesRemoved()), 0)));
}

void ViewerWindow::copyToClipboard()
{
    const imaging::Bitmap &picture = m_composer.result();
    if (picture.isNull())
        return;
    // The clipboard keeps its own copy, with the sheet's profile.
    imaging::Bitmap copy;
    // Copying the bitmap can fail for lack of memory; any std::exception here is reported as an
    // allocation failure, and the clipboard is left unchanged.
    try {
        copy = picture;
    } catch (const std::exception &) {
        showMessageBoxOver(WindowConventions::ownerRectOf(this), allocationFailureText(),
                           MessageError, false);
        return;
    }
    auto *data = new ClipboardPicture(std::move(copy), m_composer.plan().info);
    // The clipboard takes ownership of the mime data, so it is not deleted here.
    QApplication::clipboard()->setMimeData(data);
}

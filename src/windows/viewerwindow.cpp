// SPDX-License-Identifier: MIT
#include "windows/viewerwindow.h"

#include <new>

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QSizeGrip>
#include <QStackedWidget>
#include <QStatusTipEvent>
#include <QTimer>
#include <QVBoxLayout>

#include "compose/composetexts.h"
#include "compose/screencolour.h"
#include "imaging/errors.h"
#include "windows/savedialog.h"
#include "windows/targetsizedialog.h"
#include "windows/viewtexts.h"
#include "core/language.h"
#include "core/programvalues.h"
#include "core/settings.h"
#include "dialogs/progresswindow.h"
#include "dialogs/messagebox.h"
#include "dialogs/shortcutswindow.h"
#include "look/hoverbutton.h"
#include "look/cursors.h"
#include "look/menustyle.h"
#include "look/pictures.h"
#include "look/pictureview.h"
#include "look/qtbitmap.h"
#include "look/windowconventions.h"
#include "windows/calculatorwindow.h"
#include "core/mergetexts.h"
#include "model/picturelist.h"

using namespace viewtexts;

namespace {

// Builds a Tahoma label whose text colour is set through the palette's WindowText role; bold
// labels get 15-pixel type and the others 11-pixel type. The caller sets the text and adds the
// label to a layout.
QLabel *statusLabel(QWidget *parent, const QColor &colour, bool bold)
{
    auto *l = new QLabel(parent);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, colour);
    l->setPalette(p);
    QFont f(QStringLiteral("Tahoma"));
    f.setPixelSize(bold ? 15 : 11);
    f.setBold(bold);
    l->setFont(f);
    return l;
}

} // namespace

// The owner's rectangle is captured once here and later used for progress windows. The menus' tool
// windows instead read the viewer's own rectangle when they open.
ViewerWindow::ViewerWindow(QWidget *owner, PictureList &list, SharedDialogs &dialogs)
    : QDialog(owner, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                         Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint),
      m_owner(owner), m_ownerRect(WindowConventions::ownerRectOf(owner)), m_list(list),
      m_dialogs(dialogs)
{
    setObjectName(QStringLiteral("viewerWindow"));
    buildUi();
    resize(606, 404);
    WindowConventions::install(this, true)->place(WindowPlacement::OverOwner, m_ownerRect);
    // Only prepares the composer with the current settings and g_targetSize; the picture itself is
    // built later by firstActivation, once the window is on screen.
    m_composer.prepareResult(m_list, MergeParams::fromSettings(g_targetSize), false, this);
}

ViewerWindow::~ViewerWindow() = default;

void ViewerWindow::buildUi()
{
    // No margins or spacing, so the menu bar, bevel, view, buttons and status bar sit directly
    // against each other.
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto *bar = new QMenuBar(this);
    bar->setObjectName(QStringLiteral("mainMenu"));
    column->setMenuBar(bar);
    // In language 1, eight spaces are appended to the Save, Resize and Calculator captions only.
    const QString pad = g_settings.language == 1 ? QStringLiteral("        ") : QString();
    // Each action is also added to the window itself, so its window-wide shortcut works while the
    // menus are closed.
    const auto item = [this](QMenu *menu, const QString &caption, const QString &hint,
                             const QKeySequence &keys, int icon) {
        QAction *a = menu->addAction(imageMenu().icon(icon), caption);
        a->setStatusTip(hint);
        a->setShortcut(keys);
        a->setShortcutContext(Qt::WindowShortcut);
        addAction(a);
        return a;
    };
    // The hint set on the menu's own action is the status tip shown while the pointer is over the
    // menu title.
    const auto menu = [bar](const CatalogueText &caption, const CatalogueText &hint,
                            const char *name) {
        QMenu *m = bar->addMenu(uiText(caption));
        m->setObjectName(QString::fromLatin1(name));
        m->menuAction()->setStatusTip(uiText(hint));
        return m;
    };
    QMenu *fileMenu = menu(File, FileHint, "fileMenu");
    m_saveAction = item(fileMenu, uiText(Save) + pad, uiText(SaveHint),
                        QKeySequence(Qt::CTRL | Qt::Key_S), MenuImageSave);
    fileMenu->addSeparator();
    m_closeAction = item(fileMenu, uiText(Close), uiText(CloseHint),
                         QKeySequence(Qt::ALT | Qt::Key_F4), MenuImageClose);
    // Called here so the Edit and Zoom menus come between File and Image on the bar.
    buildZoomMenus(bar);
    // A local variable, despite its member-style name.
    QMenu *m_imageMenu = menu(Image, ImageHint, "imageMenu");
    // The %s in the resize hint becomes the height word when merging horizontally and the width
    // word otherwise, and the icon follows the same choice.
    const bool horizontal = g_settings.direction == MergeDirection::Horizontal;
    m_resizeAction =
        item(m_imageMenu, uiText(Resize) + pad,
             uiText(ResizeHint)
                 .replace(QLatin1String("%s"), uiText(horizontal ? HeightWord : WidthWord)),
             QKeySequence(Qt::CTRL | Qt::Key_R),
             horizontal ? MenuImageResizeHeight : MenuImageResizeWidth);
    // Unscaled pictures have no common size to change. A menu sends no status tip for a
    // disabled item, so the reason also shows as its tooltip.
    if (!g_settings.scale) {
        m_resizeAction->setEnabled(false);
        m_resizeAction->setStatusTip(uiText(ResizeOffHint));
        m_resizeAction->setToolTip(uiText(ResizeOffHint));
        m_imageMenu->setToolTipsVisible(true);
    }
    QMenu *toolsMenu = menu(Tools, ToolsHint, "toolsMenu");
    m_calculatorAction =
        item(toolsMenu, uiText(Calculator) + pad, lowerFirst(uiText(CalculatorHint)),
             QKeySequence(Qt::CTRL | Qt::Key_Return), MenuImageCalculator);
    QMenu *helpMenu = menu(Help, HelpHint, "helpMenu");
    m_keyboardAction =
        item(helpMenu, uiText(Keyboard), uiText(KeyboardHint), {}, MenuImageKeyboard);
    m_aboutAction = item(helpMenu, uiText(About).replace(QLatin1String("%s"), g_programTitle),
                         uiText(AboutHint), {}, MenuImageAbout);
    // Moves the Help menu to the right end of the bar.
    rightJustifyMenuItem(bar, helpMenu->menuAction(), true);
    sharedMenuRenderer()->hookMenu(bar);
    // Each top-level menu and its items get the window's menu renderer; the bar itself uses the
    // shared renderer.
    for (QMenu *m : {fileMenu, m_imageMenu, toolsMenu, helpMenu})
        createWindowMenuRenderer(this)->hookItemTree(m->menuAction());

    connect(m_saveAction, &QAction::triggered, this, &ViewerWindow::onSaveClicked);
    connect(m_closeAction, &QAction::triggered, this, &QDialog::reject);
    connect(m_resizeAction, &QAction::triggered, this, &ViewerWindow::onResizeClicked);
    // The calculator is placed over the viewer's rectangle as it is when the action fires, not the
    // rectangle stored at construction.
    connect(m_calculatorAction, &QAction::triggered, this,
            [this] { showCalculator(WindowConventions::ownerRectOf(this)); });
    connect(m_keyboardAction, &QAction::triggered, this, [this] {
        showKeyboardShortcuts(WindowConventions::ownerRectOf(this), uiText(mergetexts::NewHint),
                              uiText(mergetexts::ViewHint),
                              lowerFirst(uiText(mergetexts::CalculatorHint)));
    });
    connect(m_aboutAction, &QAction::triggered, this, [] { showAbout(); });

    auto *bevel = new QFrame(this);
    bevel->setFrameShape(QFrame::HLine);
    bevel->setFrameShadow(QFrame::Raised);
    column->addWidget(bevel);

    auto *generalPanel = new QWidget(this);
    auto *general = new QVBoxLayout(generalPanel);
    general->setContentsMargins(5, 5, 5, 5);
    m_pictureView = new PictureView(generalPanel);
    m_pictureView->setObjectName(QStringLiteral("pictureView"));
    m_pictureView->setFrameShape(QFrame::NoFrame);
    m_pictureView->setSmooth(g_settings.smooth != 0);
    setProgramCursor(m_pictureView, CursorArrow);
    m_pictureView->setFitting(g_settings.viewerFit != 0);
    // Keeps the scale in the status line in step with every zoom change of the view.
    connect(m_pictureView, &PictureView::scaleChanged, this, &ViewerWindow::showScale);
    general->addWidget(m_pictureView);
    // Stretch factor 1 gives the view all height the fixed-height rows leave over.
    column->addWidget(generalPanel, 1);

    auto *buttonsPanel = new QWidget(this);
    buttonsPanel->setFixedHeight(32);
    auto *buttonsRow = new QHBoxLayout(buttonsPanel);
    buttonsRow->setContentsMargins(0, 0, 0, 0);
    // Both language pages are always built; the current language only chooses which page is shown.
    // Page index 0 holds the English buttons and 1 the Russian ones.
    m_languagePages = new QStackedWidget(buttonsPanel);
    m_languagePages->setObjectName(QStringLiteral("_Notebook"));
    // Texts come from the given language index, not from the current language, so each page keeps
    // its own language.
    const auto page = [this](int language, HoverButton **save, HoverButton **close) {
        auto *pnl = new QWidget(m_languagePages);
        auto *row = new QHBoxLayout(pnl);
        row->setContentsMargins(4, 2, 4, 2);
        row->addStretch();
        *save = new HoverButton(pnl);
        (*save)->setText(uiText(SaveButton, std::uint8_t(language)));
        (*save)->setIcon(imageMenu().icon(MenuImageSave));
        (*save)->setToolTip(hintTooltip(clickHint(uiText(ClickHereTo, std::uint8_t(language)) +
                                                  uiText(SaveHint, std::uint8_t(language)))));
        *close = new HoverButton(pnl);
        (*close)->setText(uiText(Close, std::uint8_t(language)));
        (*close)->setIcon(imageMenu().icon(MenuImageClose));
        (*close)->setToolTip(hintTooltip(uiText(CloseButtonHint, std::uint8_t(language))));
        // Tab focus only: a click on these buttons does not take keyboard focus away from the
        // picture view.
        for (HoverButton *b : {*save, *close}) {
            b->setFixedHeight(25);
            b->setMinimumWidth(90);
            b->setFocusPolicy(Qt::TabFocus);
            setProgramCursor(b, CursorHand);
            row->addWidget(b);
        }
        // Both pages' buttons go to the same slots as the File menu's Save and Close actions.
        connect(*save, &QPushButton::clicked, this, &ViewerWindow::onSaveClicked);
        connect(*close, &QPushButton::clicked, this, &QDialog::reject);
        m_languagePages->addWidget(pnl);
    };
    page(0, &m_saveEnglishButton, &m_closeEnglishButton);
    page(1, &m_saveRussianButton, &m_closeRussianButton);
    m_languagePages->setCurrentIndex(g_currentLanguage);
    buttonsRow->addWidget(m_languagePages);
    column->addWidget(buttonsPanel);

    auto *statusBarPanel = new QFrame(this);
    statusBarPanel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    statusBarPanel->setFixedHeight(20);
    auto *statusRow = new QHBoxLayout(statusBarPanel);
    statusRow->setContentsMargins(1, 1, 1, 1);
    // Page 0 shows the size, scale and stitch information; page 1 shows the hint text. event()
    // switches between them on status tips.
    m_statusPages = new QStackedWidget(statusBarPanel);
    auto *info = new QWidget(m_statusPages);
    auto *infoRow = new QHBoxLayout(info);
    infoRow->setContentsMargins(4, 0, 4, 0);
    infoRow->setSpacing(0);
    // The titles are dark red and the two values bold dark blue; the colon and the x separator
    // stay black.
    m_sizeTitleLabel = statusLabel(info, QColor(0x80, 0, 0), false);
    m_sizeTitleLabel->setText(uiText(SizeTitle));
    auto *colon = statusLabel(info, Qt::black, false);
    colon->setText(QStringLiteral(": "));
    m_widthValueLabel = statusLabel(info, QColor(0, 0, 0x80), true);
    m_widthValueLabel->setObjectName(QStringLiteral("lbl_Width"));
    auto *times = statusLabel(info, Qt::black, false);
    times->setText(QStringLiteral(" x "));
    m_heightValueLabel = statusLabel(info, QColor(0, 0, 0x80), true);
    m_heightValueLabel->setObjectName(QStringLiteral("lbl_Height"));
    for (QLabel *l : {m_sizeTitleLabel, colon, m_widthValueLabel, times, m_heightValueLabel})
        infoRow->addWidget(l);
    infoRow->addSpacing(16);
    m_scaleLabel = statusLabel(info, QColor(0x80, 0, 0), false);
    m_scaleLabel->setObjectName(QStringLiteral("scaleLabel"));
    infoRow->addWidget(m_scaleLabel);
    // Safe only after both m_pictureView and m_scaleLabel exist, since it reads the view's scale
    // and writes the label.
    showScale();
    infoRow->addSpacing(16);
    m_stitchLabel = statusLabel(info, QColor(0x80, 0, 0), false);
    m_stitchLabel->setObjectName(QStringLiteral("stitchLabel"));
    infoRow->addWidget(m_stitchLabel);
    infoRow->addStretch();
    // The size grip lives on the information page, so it is hidden while a hint is shown.
    auto *resizeImage = new QSizeGrip(info);
    resizeImage->setObjectName(QStringLiteral("resizeImage"));
    infoRow->addWidget(resizeImage, 0, Qt::AlignBottom | Qt::AlignRight);
    m_statusPages->addWidget(info);
    // The hint label's italic 15-pixel Times font replaces the Tahoma font that statusLabel gave
    // it.
    m_hintLabel = statusLabel(m_statusPages, Qt::blue, false);
    QFont hintFont(QStringLiteral("Times New Roman"));
    hintFont.setPixelSize(15);
    hintFont.setItalic(true);
    m_hintLabel->setFont(hintFont);
    m_hintLabel->setAlignment(Qt::AlignCenter);
    m_statusPages->addWidget(m_hintLabel);
    statusRow->addWidget(m_statusPages);
    column->addWidget(statusBarPanel);
    setProgramCursor(this, CursorArrow);
}

// Called through MergeView; both values are written with zero decimals.
void ViewerWindow::showSizes(std::int64_t width, std::int64_t height)
{
    m_widthValueLabel->setText(formatNumber(double(width), 0));
    m_heightValueLabel->setText(formatNumber(double(height), 0));
}

// The view is detached first so it never holds a pointer to the screen copy being released.
void ViewerWindow::resultCleared()
{
    m_pictureView->setPicture(nullptr);
    m_screenCopy = imaging::Bitmap();
}

bool ViewerWindow::compose()
{
    // The old screen copy is dropped before a new one is made, so two copies never take memory
    // together. If the conversion runs out of memory the copy stays null, and the view falls back
    // to the composer's own result.
    const auto showResult = [this] {
        // A sheet that kept a wide-gamut profile is shown converted; without the memory for
        // that copy it is shown as it is.
        m_screenCopy = imaging::Bitmap();
        try {
            m_screenCopy = screenCopyOf(m_composer.result(), m_composer.plan().info.profile);
        } catch (const std::bad_alloc &) {
        } catch (const imaging::AllocationError &) {
        }
        m_pictureView->setPicture(m_screenCopy.isNull() ? &m_composer.result() : &m_screenCopy);
        m_pictureView->setFocus();
    };
    MergeComposer::Status status;
    try {
        // The progress window lives only inside the try block; on an exception it is destroyed
        // during unwinding, before the handler shows the partial result.
        ProgressSession progress(m_ownerRect, this, ProgressLoading, m_list.count(), false);
        status = m_composer.composeMerged(m_list, MergeParams::fromSettings(g_targetSize), progress,
                                          this);
    } catch (...) {
        // The failure is reported further up; what was drawn so far stays in view.
        showResult();
        // Rethrown unchanged after the partial picture is put in view.
        throw;
    }
    // On a failed allocation both sizes show the unknown-size text, the saved flag is cleared, and
    // an error box appears over the viewer. The false result makes callers close the window.
    if (status == MergeComposer::Status::AllocationFailed) {
        const QString unknown = QString::fromLatin1(composetexts::UnknownSize);
        m_widthValueLabel->setText(unknown);
        m_heightValueLabel->setText(unknown);
        m_saved = false;
        showMessageBoxOver(WindowConventions::ownerRectOf(this), allocationFailureText(),
                           MessageError, false);
        return false;
    }
    showResult();
    showStitches();
    return true;
}

// Guarded by m_activated, so the Show and WindowActivate events that both queue this call build
// the picture only once.
void ViewerWindow::firstActivation()
{
    if (m_activated)
        return;
    m_activated = true;
    setWindowTitle(uiText(ViewTitle) + uiText(g_settings.direction == MergeDirection::Horizontal
                                                  ? Horizontally
                                                  : Vertically));
    // Lets the newly shown window and its title paint before the long compose starts.
    QApplication::processEvents();
    if (!compose())
        reject();
}

// Nothing happens when there is no picture. A cancelled or failed save leaves the list and m_saved
// untouched; only a confirmed save marks the list saved and may close the viewer.
void ViewerWindow::onSaveClicked()
{
    if (m_composer.result().isNull())
        return;
    if (!savePicture(m_composer.result(), this, m_dialogs, &m_composer.plan().info))
        return;
    m_list.markSaved();
    m_saved = true;
    if (g_settings.closeViewerAfterSave)
        accept();
}

// The picture is rebuilt only when the dialog stored a new g_targetSize; if the rebuild cannot
// allocate, the viewer closes.
void ViewerWindow::onResizeClicked()
{
    if (showTargetSizeDialog(WindowConventions::ownerRectOf(this), this) && !compose())
        reject();
}

bool ViewerWindow::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::WindowActivate:
    case QEvent::Show:
        // Built once the window is on screen; the window system may not activate it.
        if (!m_activated)
            QTimer::singleShot(0, this, &ViewerWindow::firstActivation);
        break;
    // A non-empty tip replaces the hint text and shows the hint page. An empty tip, sent when the
    // pointer leaves an item, returns to the information page and leaves the old hint text hidden.
    case QEvent::StatusTip: {
        const QString tip = static_cast<QStatusTipEvent *>(event)->tip();
        if (!tip.isEmpty())
            m_hintLabel->setText(tip);
        m_statusPages->setCurrentIndex(tip.isEmpty() ? 0 : 1);
        // The event is consumed here and is not passed on to QDialog.
        return true;
    }
    default:
        break;
    }
    return QDialog::event(event);
}

void ViewerWindow::done(int result)
{
    // The merged picture goes with the window; free it at once.
    resultCleared();
    // Runs after resultCleared, so the view holds no pointer into the result when the composer
    // gives it up.
    m_composer.takeResult();
    QDialog::done(result);
}

// The viewer lives on the stack for the duration of the modal loop. The return value is m_saved as
// it stands after the window closes.
bool showMergedViewer(QWidget *owner, PictureList &list, SharedDialogs &dialogs)
{
    ViewerWindow viewer(owner, list, dialogs);
    viewer.exec();
    return viewer.viewerSaved();
}

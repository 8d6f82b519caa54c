// SPDX-License-Identifier: MIT
#include "windows/viewerwindow.h"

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

ViewerWindow::ViewerWindow(QWidget *owner, TPictureList &list, TSharedDialogs &dialogs)
    : QDialog(owner, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                         Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint),
      m_owner(owner), m_ownerRect(WindowConventions::ownerRectOf(owner)), m_list(list),
      m_dialogs(dialogs)
{
    setObjectName(QStringLiteral("frmView"));
    buildUi();
    resize(606, 404);
    WindowConventions::install(this, true)->place(WindowPlacement::OverOwner, m_ownerRect);
    m_composer.PrepareResult(m_list, MergeParams::fromSettings(TargetSize), false, this);
}

ViewerWindow::~ViewerWindow() = default;

void ViewerWindow::buildUi()
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto *bar = new QMenuBar(this);
    bar->setObjectName(QStringLiteral("MainMenu"));
    column->setMenuBar(bar);
    const QString pad = Settings.Language == 1 ? QStringLiteral("        ") : QString();
    const auto item = [this](QMenu *menu, const QString &caption, const QString &hint,
                             const QKeySequence &keys, int icon) {
        QAction *a = menu->addAction(ImageMenu().icon(icon), caption);
        a->setStatusTip(hint);
        a->setShortcut(keys);
        a->setShortcutContext(Qt::WindowShortcut);
        addAction(a);
        return a;
    };
    const auto menu = [bar](const TLangText &caption, const TLangText &hint, const char *name) {
        QMenu *m = bar->addMenu(Tx(caption));
        m->setObjectName(QString::fromLatin1(name));
        m->menuAction()->setStatusTip(Tx(hint));
        return m;
    };
    QMenu *mnFile = menu(File, FileHint, "mnFile");
    mnSave = item(mnFile, Tx(Save) + pad, Tx(SaveHint), QKeySequence(Qt::CTRL | Qt::Key_S), imSave);
    mnFile->addSeparator();
    mnClose = item(mnFile, Tx(Close), Tx(CloseHint), QKeySequence(Qt::ALT | Qt::Key_F4), imClose);
    buildZoomMenus(bar);
    QMenu *mnImage = menu(Image, ImageHint, "mnImage");
    const bool horizontal = Settings.Direction == mdHorizontal;
    mnResize =
        item(mnImage, Tx(Resize) + pad,
             Tx(ResizeHint).replace(QLatin1String("%s"), Tx(horizontal ? HeightWord : WidthWord)),
             QKeySequence(Qt::CTRL | Qt::Key_R), horizontal ? imResizeHeight : imResizeWidth);
    // Unscaled pictures have no common size to change. A menu sends no status tip for a
    // disabled item, so the reason also shows as its tooltip.
    if (!Settings.Scale) {
        mnResize->setEnabled(false);
        mnResize->setStatusTip(Tx(ResizeOffHint));
        mnResize->setToolTip(Tx(ResizeOffHint));
        mnImage->setToolTipsVisible(true);
    }
    QMenu *mnTools = menu(Tools, ToolsHint, "mnTools");
    mnCalculator = item(mnTools, Tx(Calculator) + pad, LowerFirst(Tx(CalculatorHint)),
                        QKeySequence(Qt::CTRL | Qt::Key_Return), imCalculator);
    QMenu *mnHelp = menu(Help, HelpHint, "mnHelp");
    mnKeyboard = item(mnHelp, Tx(Keyboard), Tx(KeyboardHint), {}, imKeyboard);
    mnAbout = item(mnHelp, Tx(About).replace(QLatin1String("%s"), ProgramTitle), Tx(AboutHint), {},
                   imAbout);
    RightJustifyMenuItem(bar, mnHelp->menuAction(), true);
    SharedMenuRenderer()->HookMenu(bar);
    for (QMenu *m : {mnFile, mnImage, mnTools, mnHelp})
        CreateWindowMenuRenderer(this)->HookItemTree(m->menuAction());

    connect(mnSave, &QAction::triggered, this, &ViewerWindow::SaveClick);
    connect(mnClose, &QAction::triggered, this, &QDialog::reject);
    connect(mnResize, &QAction::triggered, this, &ViewerWindow::ResizeClick);
    connect(mnCalculator, &QAction::triggered, this,
            [this] { ShowCalculator(WindowConventions::ownerRectOf(this)); });
    connect(mnKeyboard, &QAction::triggered, this, [this] {
        ShowKeyboardShortcuts(WindowConventions::ownerRectOf(this), Tx(mergetexts::NewHint),
                              Tx(mergetexts::ViewHint), LowerFirst(Tx(mergetexts::CalculatorHint)));
    });
    connect(mnAbout, &QAction::triggered, this, [] { ShowAbout(); });

    auto *bevel = new QFrame(this);
    bevel->setFrameShape(QFrame::HLine);
    bevel->setFrameShadow(QFrame::Raised);
    column->addWidget(bevel);

    auto *pnlGeneralPanel = new QWidget(this);
    auto *general = new QVBoxLayout(pnlGeneralPanel);
    general->setContentsMargins(5, 5, 5, 5);
    m_pictureView = new PictureView(pnlGeneralPanel);
    m_pictureView->setObjectName(QStringLiteral("pictureView"));
    m_pictureView->setFrameShape(QFrame::NoFrame);
    m_pictureView->setSmooth(Settings.Smooth != 0);
    SetZolvCursor(m_pictureView, CUR3DARROW);
    connect(m_pictureView, &PictureView::scaleChanged, this, &ViewerWindow::showScale);
    general->addWidget(m_pictureView);
    column->addWidget(pnlGeneralPanel, 1);

    auto *pnlButtons = new QWidget(this);
    pnlButtons->setFixedHeight(32);
    auto *buttonsRow = new QHBoxLayout(pnlButtons);
    buttonsRow->setContentsMargins(0, 0, 0, 0);
    _Notebook = new QStackedWidget(pnlButtons);
    _Notebook->setObjectName(QStringLiteral("_Notebook"));
    const auto page = [this](int language, TZolvBitBtn **save, TZolvBitBtn **close) {
        auto *pnl = new QWidget(_Notebook);
        auto *row = new QHBoxLayout(pnl);
        row->setContentsMargins(4, 2, 4, 2);
        row->addStretch();
        *save = new TZolvBitBtn(pnl);
        (*save)->setText(Tx(SaveButton, std::uint8_t(language)));
        (*save)->setIcon(ImageMenu().icon(imSave));
        (*save)->setToolTip(HintTooltip(ClickHint(Tx(ClickHereTo, std::uint8_t(language)) +
                                                  Tx(SaveHint, std::uint8_t(language)))));
        *close = new TZolvBitBtn(pnl);
        (*close)->setText(Tx(Close, std::uint8_t(language)));
        (*close)->setIcon(ImageMenu().icon(imClose));
        (*close)->setToolTip(HintTooltip(Tx(CloseButtonHint, std::uint8_t(language))));
        for (TZolvBitBtn *b : {*save, *close}) {
            b->setFixedHeight(25);
            b->setMinimumWidth(90);
            b->setFocusPolicy(Qt::TabFocus);
            SetZolvCursor(b, CUR3DHAND);
            row->addWidget(b);
        }
        connect(*save, &QPushButton::clicked, this, &ViewerWindow::SaveClick);
        connect(*close, &QPushButton::clicked, this, &QDialog::reject);
        _Notebook->addWidget(pnl);
    };
    page(0, &btnSave_E, &btnClose_E);
    page(1, &btnSave_R, &btnClose_R);
    _Notebook->setCurrentIndex(CurrentLanguage);
    buttonsRow->addWidget(_Notebook);
    column->addWidget(pnlButtons);

    auto *pnlStatusBar = new QFrame(this);
    pnlStatusBar->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    pnlStatusBar->setFixedHeight(20);
    auto *statusRow = new QHBoxLayout(pnlStatusBar);
    statusRow->setContentsMargins(1, 1, 1, 1);
    _nbStatusBar = new QStackedWidget(pnlStatusBar);
    auto *info = new QWidget(_nbStatusBar);
    auto *infoRow = new QHBoxLayout(info);
    infoRow->setContentsMargins(4, 0, 4, 0);
    infoRow->setSpacing(0);
    lblSizeTitle = statusLabel(info, QColor(0x80, 0, 0), false);
    lblSizeTitle->setText(Tx(SizeTitle));
    auto *colon = statusLabel(info, Qt::black, false);
    colon->setText(QStringLiteral(": "));
    lbl_Width = statusLabel(info, QColor(0, 0, 0x80), true);
    lbl_Width->setObjectName(QStringLiteral("lbl_Width"));
    auto *times = statusLabel(info, Qt::black, false);
    times->setText(QStringLiteral(" x "));
    lbl_Height = statusLabel(info, QColor(0, 0, 0x80), true);
    lbl_Height->setObjectName(QStringLiteral("lbl_Height"));
    for (QLabel *l : {lblSizeTitle, colon, lbl_Width, times, lbl_Height})
        infoRow->addWidget(l);
    infoRow->addSpacing(16);
    m_scaleLabel = statusLabel(info, QColor(0x80, 0, 0), false);
    m_scaleLabel->setObjectName(QStringLiteral("scaleLabel"));
    infoRow->addWidget(m_scaleLabel);
    showScale();
    infoRow->addStretch();
    auto *imgResize = new QSizeGrip(info);
    imgResize->setObjectName(QStringLiteral("imgResize"));
    infoRow->addWidget(imgResize, 0, Qt::AlignBottom | Qt::AlignRight);
    _nbStatusBar->addWidget(info);
    lblHint = statusLabel(_nbStatusBar, Qt::blue, false);
    QFont hintFont(QStringLiteral("Times New Roman"));
    hintFont.setPixelSize(15);
    hintFont.setItalic(true);
    lblHint->setFont(hintFont);
    lblHint->setAlignment(Qt::AlignCenter);
    _nbStatusBar->addWidget(lblHint);
    statusRow->addWidget(_nbStatusBar);
    column->addWidget(pnlStatusBar);
    SetZolvCursor(this, CUR3DARROW);
}

void ViewerWindow::showSizes(std::int64_t width, std::int64_t height)
{
    lbl_Width->setText(FormatNumber(double(width), 0));
    lbl_Height->setText(FormatNumber(double(height), 0));
}

void ViewerWindow::resultCleared()
{
    m_pictureView->setPicture(nullptr);
}

bool ViewerWindow::Compose()
{
    const auto showResult = [this] {
        m_pictureView->setPicture(&m_composer.result());
        m_pictureView->setFocus();
    };
    MergeComposer::Status status;
    try {
        ProgressSession progress(m_ownerRect, this, pkLoading, m_list.count(), false);
        status =
            m_composer.ComposeMerged(m_list, MergeParams::fromSettings(TargetSize), progress, this);
    } catch (...) {
        // The failure is reported further up; what was drawn so far stays in view.
        showResult();
        throw;
    }
    if (status == MergeComposer::Status::AllocationFailed) {
        const QString unknown = QString::fromLatin1(composetexts::UnknownSize);
        lbl_Width->setText(unknown);
        lbl_Height->setText(unknown);
        m_saved = false;
        ShowMessageBoxOver(WindowConventions::ownerRectOf(this), AllocationFailureText(), mkError,
                           false);
        return false;
    }
    showResult();
    return true;
}

void ViewerWindow::firstActivation()
{
    if (m_activated)
        return;
    m_activated = true;
    setWindowTitle(Tx(ViewTitle) +
                   Tx(Settings.Direction == mdHorizontal ? Horizontally : Vertically));
    QApplication::processEvents();
    if (!Compose())
        reject();
}

void ViewerWindow::SaveClick()
{
    if (m_composer.result().isNull())
        return;
    if (!SavePicture(m_composer.result(), this, m_dialogs))
        return;
    m_list.markSaved();
    m_saved = true;
    if (Settings.View)
        accept();
}

void ViewerWindow::ResizeClick()
{
    if (ShowTargetSizeDialog(WindowConventions::ownerRectOf(this), this) && !Compose())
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
    case QEvent::StatusTip: {
        const QString tip = static_cast<QStatusTipEvent *>(event)->tip();
        if (!tip.isEmpty())
            lblHint->setText(tip);
        _nbStatusBar->setCurrentIndex(tip.isEmpty() ? 0 : 1);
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
    m_composer.takeResult();
    QDialog::done(result);
}

bool ShowMergedViewer(QWidget *owner, TPictureList &list, TSharedDialogs &dialogs)
{
    ViewerWindow viewer(owner, list, dialogs);
    viewer.exec();
    return viewer.ViewerSaved();
}

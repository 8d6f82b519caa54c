// SPDX-License-Identifier: MIT
#include "dialogs/progresswindow.h"

#include <algorithm>

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QProgressBar>
#include <QScreen>
#include <QStackedWidget>
#include <QToolButton>
#include <QWindow>

#include "core/language.h"
#include "dialogs/messagebox.h"
#include "dialogs/gauge.h"
#include "dialogs/messagetexts.h"
#include "look/cursors.h"
#include "look/pictures.h"
#include "look/shadowlabel.h"
#include "look/windowconventions.h"

bool StopRequested = false;
QPointer<ProgressWindow> g_progressWindow;

namespace {

using namespace messagetexts;

// The window that was disabled when the progress window opened.
QPointer<QWidget> g_disabledWindow;

constexpr int DesignWidth = 436;
constexpr int DesignHeight = 121;
constexpr int FrameInset = 1 + 7 + 2; // lowered edge, raised bevel, black border
constexpr int InformationHeight = 57;

QFont fontOf(const char *family, int pixels, bool bold, QFont::StyleHint hint)
{
    QFont f(QString::fromLatin1(family));
    f.setStyleHint(hint);
    f.setPixelSize(pixels);
    f.setBold(bold);
    return f;
}

QLabel *makeLabel(QWidget *parent, const QString &text, const QFont &font, const QColor &colour)
{
    auto *label = new QLabel(text, parent);
    label->setFont(font);
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, colour);
    label->setPalette(p);
    return label;
}

} // namespace

ProgressWindow::ProgressWindow(std::uint8_t kind, long long count, bool showStop,
                               const QString &title)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("frmFormProgress"));
    setAttribute(Qt::WA_DeleteOnClose, false);
    const QScreen *screen = QGuiApplication::primaryScreen();
    const double dpi = screen ? screen->logicalDotsPerInchX() : 96.0;
    setFixedSize(ScaleForDpi(DesignWidth, dpi), ScaleForDpi(DesignHeight, dpi));
    buildUi();
    m_counter.start(count);
    lblFile->setText(FormatNumber(static_cast<double>(m_counter.remaining), 0));
    pnlStop->setVisible(showStop);
    applyKind(kind, title);
    layOut();

    SetZolvCursor(this, CUR3DWAIT);
    const auto children = findChildren<QWidget *>();
    for (QWidget *child : children) {
        if (child != btnStop)
            SetZolvCursor(child, CUR3DWAIT);
        if (child != btnStop && child != Gauge)
            child->installEventFilter(this);
    }
    SetZolvCursor(btnStop, CUR3DHAND);
    installEventFilter(this);
    WindowConventions::install(this, false);
}

void ProgressWindow::buildUi()
{
    pnlViewing = new QWidget(this);
    pnlViewing->setObjectName(QStringLiteral("pnlViewing"));
    pnlViewing->setAutoFillBackground(true);
    QPalette tip = pnlViewing->palette();
    tip.setColor(QPalette::Window, QColor(0xFF, 0xFF, 0xE1)); // tooltip background
    pnlViewing->setPalette(tip);

    lblTitle = new TRxLabel(pnlViewing);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    lblTitle->setText(QStringLiteral("lblTitle"));
    lblTitle->setFont(fontOf("Times New Roman", 37, true, QFont::Serif));
    lblTitle->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    lblTitle->setWordWrap(true);
    lblTitle->setShadowColor(QColor(0, 255, 255));
    QPalette purple = lblTitle->palette();
    purple.setColor(QPalette::WindowText, QColor(128, 0, 128));
    lblTitle->setPalette(purple);

    pnlInformation = new QWidget(pnlViewing);
    pnlInformation->setObjectName(QStringLiteral("pnlInformation"));

    pgcPages = new QStackedWidget(pnlInformation);
    const QFont small = fontOf("Times New Roman", 11, false, QFont::Serif);
    const QFont count = fontOf("Tahoma", 13, true, QFont::SansSerif);
    const QColor maroon(128, 0, 0);
    const QColor navy(0, 0, 128);

    auto *scan = new QWidget;
    auto *scanRow = new QHBoxLayout(scan);
    scanRow->setContentsMargins(0, 0, 0, 0);
    scanRow->setSpacing(0);
    lblScan_File = makeLabel(scan, QStringLiteral("0"), count, navy);
    lblScan_File->setToolTip(HintTooltip(Tx(FilesHint)));
    auto *lblScan_Dir = makeLabel(scan, QStringLiteral("0"), count, navy);
    lblScan_Dir->setToolTip(HintTooltip(Tx(FoldersHint)));
    auto *lblScan_Find = makeLabel(scan, QStringLiteral("0"), count, navy);
    lblScan_Find->setToolTip(HintTooltip(Tx(FilesHint)));
    scanRow->addWidget(makeLabel(scan, Tx(ScanWord), small, maroon));
    scanRow->addWidget(makeLabel(scan, QStringLiteral(": "), small, maroon));
    scanRow->addWidget(lblScan_File);
    scanRow->addWidget(makeLabel(scan, QStringLiteral("("), small, maroon));
    scanRow->addWidget(lblScan_Dir);
    scanRow->addWidget(makeLabel(scan, QStringLiteral("), "), small, maroon));
    scanRow->addWidget(makeLabel(scan, Tx(FoundWord), small, maroon));
    scanRow->addWidget(makeLabel(scan, QStringLiteral(": "), small, maroon));
    scanRow->addWidget(lblScan_Find);
    scanRow->addStretch();
    pgcPages->addWidget(scan);

    auto *work = new QWidget;
    auto *workRow = new QHBoxLayout(work);
    workRow->setContentsMargins(0, 0, 0, 0);
    workRow->setSpacing(0);
    lblFileTitle = makeLabel(work, Tx(Remained) + QStringLiteral(": "), small, maroon);
    lblFile = makeLabel(work, QStringLiteral("0"), count, navy);
    workRow->addStretch();
    workRow->addWidget(lblFileTitle, 0, Qt::AlignBottom);
    workRow->addWidget(lblFile, 0, Qt::AlignBottom);
    pgcPages->addWidget(work);

    ProgressBar = new QProgressBar(pnlInformation);
    ProgressBar->setRange(0, 1000);
    ProgressBar->setTextVisible(false);
    QPalette bar = ProgressBar->palette();
    bar.setColor(QPalette::Highlight, QColor(128, 0, 128));
    bar.setColor(QPalette::Base, QColor(0, 255, 0));
    bar.setColor(QPalette::Window, QColor(0, 255, 0));
    ProgressBar->setPalette(bar);

    Gauge = new TGauge(pnlInformation);
    Gauge->setObjectName(QStringLiteral("Gauge"));
    Gauge->setFont(fontOf("Tahoma", 29, true, QFont::SansSerif));

    pnlStop = new QWidget(pnlViewing);
    pnlStop->setObjectName(QStringLiteral("pnlStop"));
    pnlStop->resize(32, 32);
    btnStop = new QToolButton(pnlStop);
    btnStop->setObjectName(QStringLiteral("btnStop"));
    btnStop->setGeometry(0, 0, 32, 32);
    btnStop->setAutoRaise(true);
    btnStop->setIcon(StopSignIcon());
    btnStop->setIconSize(QSize(30, 30));
    btnStop->setFocusPolicy(Qt::NoFocus);
    btnStop->setToolTip(HintTooltip(Tx(StopHint)));
    connect(btnStop, &QToolButton::clicked, this, &ProgressWindow::btnStopClick);
}

void ProgressWindow::applyKind(std::uint8_t kind, const QString &title)
{
    if (kind == pkScanning) {
        Gauge->hide();
        pgcPages->setCurrentIndex(0);
        ProgressBar->setValue(0);
        ProgressBar->show();
    } else {
        ProgressBar->hide();
        pgcPages->setCurrentIndex(1);
        Gauge->setMaxValue(m_counter.maximum);
        Gauge->setProgress(0);
        Gauge->show();
    }
    static constexpr const TLangText *Titles[] = {&Scanning,   &Loading,   &Processing,
                                                  &Saving,     &Searching, &Deleting,
                                                  &PleaseWait, &Sorting,   &PleaseWait};
    if (kind <= pkWaitingPlain)
        lblTitle->setText(Tx(*Titles[kind]));
    if (kind == pkWaiting && CurrentLanguage == 1) {
        QFont f = lblTitle->font();
        f.setPointSize(26);
        lblTitle->setFont(f);
    }
    if (kind == pkSorting || kind == pkWaitingPlain) {
        pnlInformation->hide();
        lblTitle->setAlignment(Qt::AlignCenter);
        QPalette blue = lblTitle->palette();
        blue.setColor(QPalette::WindowText, QColor(0, 0, 255));
        lblTitle->setPalette(blue);
    }
    if (kind == pkCustom)
        lblTitle->setText(title);
}

void ProgressWindow::layOut()
{
    const QRect viewing = rect().adjusted(FrameInset, FrameInset, -FrameInset, -FrameInset);
    pnlViewing->setGeometry(viewing);
    const int w = viewing.width();
    const int h = viewing.height();
    const bool info = !pnlInformation->isHidden();
    lblTitle->setGeometry(0, 0, w, info ? h - InformationHeight : h);
    pnlInformation->setGeometry(0, h - InformationHeight, w, InformationHeight);
    const int infoWidth = w - 14;
    pgcPages->setGeometry(7, 0, infoWidth, 16);
    const int barWidth = pnlStop->isHidden() ? infoWidth : infoWidth - 32;
    ProgressBar->setGeometry(7, 18, barWidth, 32);
    Gauge->setGeometry(7, 18, barWidth, 32);
    // Beside the gauge, or in the lower right corner when the information panel is hidden.
    pnlStop->move(info ? 7 + infoWidth - 32 : w - 32 - 7, h - InformationHeight + 18);
    pnlStop->raise();
}

void ProgressWindow::resizeEvent(QResizeEvent *event)
{
    layOut();
    QWidget::resizeEvent(event);
}

void ProgressWindow::paintEvent(QPaintEvent *)
{
    // A lowered edge, then a thick raised bevel lit from the upper left, then a black border.
    QPainter p(this);
    const QRect all = rect();
    p.fillRect(all, Qt::black);
    p.setPen(QColor(128, 128, 128));
    p.drawLine(all.topLeft(), all.topRight());
    p.drawLine(all.topLeft(), all.bottomLeft());
    p.setPen(Qt::white);
    p.drawLine(all.bottomLeft(), all.bottomRight());
    p.drawLine(all.topRight(), all.bottomRight());
    const QRectF outer = QRectF(all).adjusted(1, 1, -1, -1);
    constexpr qreal Bevel = 7.0;
    const QRectF inner = outer.adjusted(Bevel, Bevel, -Bevel, -Bevel);
    const QPolygonF lit = {outer.topLeft(), outer.topRight(),   inner.topRight(),
                           inner.topLeft(), inner.bottomLeft(), outer.bottomLeft()};
    const QPolygonF shaded = {outer.bottomRight(), outer.topRight(),   inner.topRight(),
                              inner.bottomRight(), inner.bottomLeft(), outer.bottomLeft()};
    QLinearGradient light(outer.topLeft(), inner.topLeft());
    light.setColorAt(0, QColor(0xF4, 0xF4, 0xF4));
    light.setColorAt(1, QColor(0xC8, 0xC8, 0xC8));
    QLinearGradient dark(inner.bottomRight(), outer.bottomRight());
    dark.setColorAt(0, QColor(0x90, 0x90, 0x90));
    dark.setColorAt(1, QColor(0x50, 0x50, 0x50));
    p.setPen(Qt::NoPen);
    p.setBrush(dark);
    p.drawPolygon(shaded);
    p.setBrush(light);
    p.drawPolygon(lit);
}

void ProgressWindow::step()
{
    m_counter.step();
    lblFile->setText(FormatNumber(static_cast<double>(m_counter.remaining), 0));
    Gauge->setProgress(m_counter.progress);
    if (m_counter.maximum > 0)
        ProgressBar->setValue(static_cast<int>(1000 * m_counter.progress / m_counter.maximum));
}

void ProgressWindow::showShare(double share)
{
    constexpr long long kGaugeSteps = 1000;
    if (pnlInformation->isHidden() || pgcPages->isVisible() || pnlStop->isHidden()) {
        pnlInformation->show();
        pgcPages->hide();
        pnlStop->show();
        Gauge->setMaxValue(kGaugeSteps);
        Gauge->show();
        layOut();
        // A question answered just before (replace the file?) may have left the owner on top.
        raise();
    }
    Gauge->setProgress(static_cast<long long>(std::clamp(share, 0.0, 1.0) * kGaugeSteps));
}

void ProgressWindow::btnStopClick()
{
    StopRequested = ShowMessageBoxOver(WindowConventions::ownerRectOf(this), Tx(AbortQuestion),
                                       mkQuestion, false);
}

bool ProgressWindow::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        SetScreenCursor(CUR3DMOVE);
        m_dragging = true;
        m_pressGlobal = mouse->globalPosition().toPoint();
        m_pressWindowPos = pos();
        return true;
    }
    case QEvent::MouseMove:
        if (m_dragging) {
            const QPoint global = static_cast<QMouseEvent *>(event)->globalPosition().toPoint();
            move(m_pressWindowPos + global - m_pressGlobal);
            return true;
        }
        break;
    case QEvent::MouseButtonRelease:
        SetScreenCursor(CUR3DARROW);
        if (m_dragging) {
            const QRect frame = frameGeometry();
            const WindowPos pos =
                ClampToWorkArea(frame.left(), frame.top(), frame.width(), frame.height(),
                                WindowConventions::workAreaFor(this));
            move(pos.left, pos.top);
        }
        m_dragging = false;
        return true;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void OpenProgress(const TOwnerRect &owner, QWidget *window, std::uint8_t kind, long long count,
                  bool showStop, const QString &title)
{
    if (g_progressWindow)
        CloseProgress();
    StopRequested = false;
    auto *form = new ProgressWindow(kind, count, showStop, title);
    const WindowPos pos =
        CentreOverOwner(owner, form->width(), form->height(), WindowConventions::workAreaFor(form));
    form->move(pos.left, pos.top);
    g_progressWindow = form;
    // Opened from inside a modal window (the viewer, the resize tool), the form belongs to
    // it: otherwise the modality would keep every click and key away from Stop and the drag.
    if (QWidget *modal = QApplication::activeModalWidget()) {
        form->winId();
        if (form->windowHandle() && modal->window()->windowHandle())
            form->windowHandle()->setTransientParent(modal->window()->windowHandle());
    }
    form->show();
    form->raise();
    form->repaint();
    g_disabledWindow = window;
    if (window)
        window->setEnabled(false);
    QApplication::processEvents();
}

void StepProgress()
{
    if (!g_progressWindow)
        return;
    g_progressWindow->step();
    QApplication::processEvents();
}

void ShowProgressShare(double share)
{
    if (g_progressWindow)
        g_progressWindow->showShare(share);
}

void CloseProgress()
{
    RestoreScreenCursor();
    delete g_progressWindow.data();
    g_progressWindow = nullptr;
    if (QWidget *window = g_disabledWindow.data()) {
        window->setEnabled(true);
        window->activateWindow();
        window->setFocus();
    }
    g_disabledWindow = nullptr;
}

ProgressSession::ProgressSession(const TOwnerRect &owner, QWidget *window, std::uint8_t kind,
                                 long long count, bool showStop, const QString &title)
{
    OpenProgress(owner, window, kind, count, showStop, title);
}

ProgressSession::~ProgressSession()
{
    CloseProgress();
}

void ProgressSession::step()
{
    StepProgress();
}

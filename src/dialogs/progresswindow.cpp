// SPDX-License-Identifier: MIT
#include "dialogs/progresswindow.h"

#include <algorithm>

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QKeyEvent>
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

// openProgress clears it. In this file only onStopClicked writes it, with the answer to the abort
// question.
bool g_stopRequested = false;
// A QPointer, so it turns null if the window is destroyed elsewhere. openProgress sets it and
// closeProgress deletes the window and clears it.
QPointer<ProgressWindow> g_progressWindow;

namespace {

using namespace messagetexts;

// The window that was disabled when the progress window opened.
QPointer<QWidget> g_disabledWindow;

// Design size at 96 dpi, scaled in the constructor. At 144 dpi: 436 → 654, and 121 → 181.5, which
// rounds to 182. FrameInset and InformationHeight are not scaled.
constexpr int DesignWidth = 436;
constexpr int DesignHeight = 121;
// The 10 pixels that paintEvent draws around the viewing panel: the 1-pixel edge line, the 7-pixel
// bevel and 2 pixels of the black fill.
constexpr int FrameInset = 1 + 7 + 2; // lowered edge, raised bevel, black border
// The bottom strip of the viewing panel. It holds the 16-pixel counter row at the top and the
// 32-pixel bar or gauge at y 18, ending at 50.
constexpr int InformationHeight = 57;

// The style hint lets Qt choose a fallback family when the named one is missing.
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

// The order matters. The counter must be started before applyKind, which gives its maximum (count
// clamped at 0) to the gauge. layOut must come after applyKind, since it reads which panels are
// hidden.
ProgressWindow::ProgressWindow(std::uint8_t kind, long long count, bool showStop,
                               const QString &title)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("progressWindow"));
    // Never deleted on close; closeProgress deletes it through g_progressWindow.
    setAttribute(Qt::WA_DeleteOnClose, false);
    const QScreen *screen = QGuiApplication::primaryScreen();
    // Without a primary screen it assumes 96 dpi, keeping the design size.
    const double dpi = screen ? screen->logicalDotsPerInchX() : 96.0;
    setFixedSize(scaleForDpi(DesignWidth, dpi), scaleForDpi(DesignHeight, dpi));
    buildUi();
    m_counter.start(count);
    // Shows the remaining count. A negative count is shown as it is, though the maximum becomes 0.
    m_fileLabel->setText(formatNumber(static_cast<double>(m_counter.remaining), 0));
    m_stopPanel->setVisible(showStop);
    applyKind(kind, title);
    layOut();

    setProgramCursor(this, CursorWait);
    // findChildren finds every descendant. All take the wait cursor except the Stop button, which
    // gets a hand. All but the Stop button and the gauge send their events through eventFilter, so
    // a press on any label starts a drag.
    const auto children = findChildren<QWidget *>();
    for (QWidget *child : children) {
        if (child != m_stopButton)
            setProgramCursor(child, CursorWait);
        if (child != m_stopButton && child != m_gauge)
            child->installEventFilter(this);
    }
    setProgramCursor(m_stopButton, CursorHand);
    installEventFilter(this);
    WindowConventions::install(this, false);
}

void ProgressWindow::buildUi()
{
    m_viewingPanel = new QWidget(this);
    m_viewingPanel->setObjectName(QStringLiteral("viewingPanel"));
    m_viewingPanel->setAutoFillBackground(true);
    QPalette tip = m_viewingPanel->palette();
    tip.setColor(QPalette::Window, QColor(0xFF, 0xFF, 0xE1)); // tooltip background
    m_viewingPanel->setPalette(tip);

    m_titleLabel = new ShadowLabel(m_viewingPanel);
    m_titleLabel->setObjectName(QStringLiteral("titleLabel"));
    // applyKind replaces this text for kinds 0 to 9; any other kind keeps it.
    m_titleLabel->setText(QStringLiteral("titleLabel"));
    m_titleLabel->setFont(fontOf("Times New Roman", 37, true, QFont::Serif));
    m_titleLabel->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_titleLabel->setWordWrap(true);
    m_titleLabel->setShadowColor(QColor(0, 255, 255));
    QPalette purple = m_titleLabel->palette();
    purple.setColor(QPalette::WindowText, QColor(128, 0, 128));
    m_titleLabel->setPalette(purple);

    m_informationPanel = new QWidget(m_viewingPanel);
    m_informationPanel->setObjectName(QStringLiteral("informationPanel"));

    // Page 0 is the scanning counter row and page 1 the row of remaining work. applyKind picks
    // one.
    pgcPages = new QStackedWidget(m_informationPanel);
    const QFont small = fontOf("Times New Roman", 11, false, QFont::Serif);
    const QFont count = fontOf("Tahoma", 13, true, QFont::SansSerif);
    const QColor maroon(128, 0, 0);
    const QColor navy(0, 0, 128);

    auto *scan = new QWidget;
    auto *scanRow = new QHBoxLayout(scan);
    // No margins or spacing, so the punctuation labels sit right against the numbers.
    scanRow->setContentsMargins(0, 0, 0, 0);
    scanRow->setSpacing(0);
    m_scanFileLabel = makeLabel(scan, QStringLiteral("0"), count, navy);
    m_scanFileLabel->setToolTip(hintTooltip(uiText(FilesHint)));
    auto *scanFolderLabel = makeLabel(scan, QStringLiteral("0"), count, navy);
    scanFolderLabel->setToolTip(hintTooltip(uiText(FoldersHint)));
    auto *scanFindLabel = makeLabel(scan, QStringLiteral("0"), count, navy);
    scanFindLabel->setToolTip(hintTooltip(uiText(FilesHint)));
    scanRow->addWidget(makeLabel(scan, uiText(ScanWord), small, maroon));
    scanRow->addWidget(makeLabel(scan, QStringLiteral(": "), small, maroon));
    scanRow->addWidget(m_scanFileLabel);
    scanRow->addWidget(makeLabel(scan, QStringLiteral("("), small, maroon));
    scanRow->addWidget(scanFolderLabel);
    scanRow->addWidget(makeLabel(scan, QStringLiteral("), "), small, maroon));
    scanRow->addWidget(makeLabel(scan, uiText(FoundWord), small, maroon));
    scanRow->addWidget(makeLabel(scan, QStringLiteral(": "), small, maroon));
    scanRow->addWidget(scanFindLabel);
    scanRow->addStretch();
    pgcPages->addWidget(scan);

    auto *work = new QWidget;
    auto *workRow = new QHBoxLayout(work);
    workRow->setContentsMargins(0, 0, 0, 0);
    workRow->setSpacing(0);
    m_fileTitleLabel = makeLabel(work, uiText(Remained) + QStringLiteral(": "), small, maroon);
    m_fileLabel = makeLabel(work, QStringLiteral("0"), count, navy);
    // The leading stretch pushes the remaining count to the right. Bottom alignment keeps the
    // small and large fonts on a common bottom edge.
    workRow->addStretch();
    workRow->addWidget(m_fileTitleLabel, 0, Qt::AlignBottom);
    workRow->addWidget(m_fileLabel, 0, Qt::AlignBottom);
    pgcPages->addWidget(work);

    // Tenths of a percent: step() sets 1000 × progress / maximum, so 3 of 8 gives 375.
    m_progressBar = new QProgressBar(m_informationPanel);
    m_progressBar->setRange(0, 1000);
    m_progressBar->setTextVisible(false);
    QPalette bar = m_progressBar->palette();
    bar.setColor(QPalette::Highlight, QColor(128, 0, 128));
    bar.setColor(QPalette::Base, QColor(0, 255, 0));
    bar.setColor(QPalette::Window, QColor(0, 255, 0));
    m_progressBar->setPalette(bar);

    m_gauge = new Gauge(m_informationPanel);
    m_gauge->setObjectName(QStringLiteral("Gauge"));
    m_gauge->setFont(fontOf("Tahoma", 29, true, QFont::SansSerif));

    m_stopPanel = new QWidget(m_viewingPanel);
    m_stopPanel->setObjectName(QStringLiteral("stopPanel"));
    // 32×32, matching the space that layOut cuts from the bar for it.
    m_stopPanel->resize(32, 32);
    m_stopButton = new QToolButton(m_stopPanel);
    m_stopButton->setObjectName(QStringLiteral("stopButton"));
    m_stopButton->setGeometry(0, 0, 32, 32);
    m_stopButton->setAutoRaise(true);
    m_stopButton->setIcon(stopSignIcon());
    m_stopButton->setIconSize(QSize(30, 30));
    m_stopButton->setFocusPolicy(Qt::NoFocus);
    m_stopButton->setToolTip(hintTooltip(uiText(StopHint)));
    connect(m_stopButton, &QToolButton::clicked, this, &ProgressWindow::onStopClicked);
}

// Scanning shows the bar and the counter page. Every other kind shows the gauge and the remaining
// page.
void ProgressWindow::applyKind(std::uint8_t kind, const QString &title)
{
    if (kind == ProgressScanning) {
        m_gauge->hide();
        pgcPages->setCurrentIndex(0);
        m_progressBar->setValue(0);
        m_progressBar->show();
    } else {
        m_progressBar->hide();
        pgcPages->setCurrentIndex(1);
        m_gauge->setMaxValue(m_counter.maximum);
        m_gauge->setProgress(0);
        m_gauge->show();
    }
    // Indexed by kind 0 to 8. ProgressWaiting and ProgressWaitingPlain share the same title. Kind
    // 9 takes the caller's title instead.
    static constexpr const CatalogueText *Titles[] = {&Scanning,   &Loading,   &Processing,
                                                      &Saving,     &Searching, &Deleting,
                                                      &PleaseWait, &Sorting,   &PleaseWait};
    if (kind <= ProgressWaitingPlain)
        m_titleLabel->setText(uiText(*Titles[kind]));
    // Only ProgressWaiting with g_currentLanguage 1 trades the 37-pixel size for 26 points.
    if (kind == ProgressWaiting && g_currentLanguage == 1) {
        QFont f = m_titleLabel->font();
        f.setPointSize(26);
        m_titleLabel->setFont(f);
    }
    // With the information panel hidden, layOut gives the title the whole viewing height, so it is
    // centred there in blue.
    if (kind == ProgressSorting || kind == ProgressWaitingPlain) {
        m_informationPanel->hide();
        m_titleLabel->setAlignment(Qt::AlignCenter);
        QPalette blue = m_titleLabel->palette();
        blue.setColor(QPalette::WindowText, QColor(0, 0, 255));
        m_titleLabel->setPalette(blue);
    }
    if (kind == ProgressCustom)
        m_titleLabel->setText(title);
}

// At 96 dpi the 436×121 window gives a 416×101 viewing area. The title is 44 high with the
// information strip and 101 without. The information width is 402, and the bar is 370 wide next to
// Stop or 402 without it.
void ProgressWindow::layOut()
{
    const QRect viewing = rect().adjusted(FrameInset, FrameInset, -FrameInset, -FrameInset);
    m_viewingPanel->setGeometry(viewing);
    const int w = viewing.width();
    const int h = viewing.height();
    // isHidden, not isVisible: the constructor lays out before the window is shown, when isVisible
    // is still false for every child.
    const bool info = !m_informationPanel->isHidden();
    m_titleLabel->setGeometry(0, 0, w, info ? h - InformationHeight : h);
    m_informationPanel->setGeometry(0, h - InformationHeight, w, InformationHeight);
    const int infoWidth = w - 14;
    pgcPages->setGeometry(7, 0, infoWidth, 16);
    const int barWidth = m_stopPanel->isHidden() ? infoWidth : infoWidth - 32;
    m_progressBar->setGeometry(7, 18, barWidth, 32);
    m_gauge->setGeometry(7, 18, barWidth, 32);
    // Beside the gauge, or in the lower right corner when the information panel is hidden.
    m_stopPanel->move(info ? 7 + infoWidth - 32 : w - 32 - 7, h - InformationHeight + 18);
    // Keeps Stop above the information panel, which it overlaps.
    m_stopPanel->raise();
}

// Relayout follows the window's rectangle, so the children track the scaled fixed size.
void ProgressWindow::resizeEvent(QResizeEvent *event)
{
    layOut();
    QWidget::resizeEvent(event);
}

// First a black fill, then a 1-pixel edge: grey at the top and left, white at the bottom and
// right. The shaded right and bottom strip is drawn before the lit top and left strip, so the lit
// one wins where they meet at two corners. The inner black stays visible as the 2-pixel border.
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
    // Each gradient runs across the bevel's width. It goes from light at the outer edge to darker
    // at the inner edge for the lit side, and from dark inside to darker outside for the shaded
    // side.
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

// The label shows the remaining count, which falls below zero after more steps than announced. The
// bar moves only when the maximum is above 0, since it divides by it.
void ProgressWindow::step()
{
    m_counter.step();
    m_fileLabel->setText(formatNumber(static_cast<double>(m_counter.remaining), 0));
    m_gauge->setProgress(m_counter.progress);
    if (m_counter.maximum > 0)
        m_progressBar->setValue(static_cast<int>(1000 * m_counter.progress / m_counter.maximum));
}

void ProgressWindow::showShare(double share)
{
    constexpr long long kGaugeSteps = 1000;
    if (m_informationPanel->isHidden() || pgcPages->isVisible() || m_stopPanel->isHidden()) {
        m_informationPanel->show();
        pgcPages->hide();
        m_stopPanel->show();
        m_gauge->setMaxValue(kGaugeSteps);
        m_gauge->show();
        layOut();
        // A question answered just before (replace the file?) may have left the owner on top.
        raise();
    }
    m_gauge->setProgress(static_cast<long long>(std::clamp(share, 0.0, 1.0) * kGaugeSteps));
}

// Modal question over this window. The answer is stored directly, so a later No clears an earlier
// Yes.
void ProgressWindow::onStopClicked()
{
    g_stopRequested = showMessageBoxOver(WindowConventions::ownerRectOf(this),
                                         uiText(AbortQuestion), MessageQuestion, false);
}

// Acts only without modifiers and while Stop is shown. Auto-repeats are swallowed, so holding Esc
// asks only once.
void ProgressWindow::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier &&
        !m_stopPanel->isHidden()) {
        if (!event->isAutoRepeat())
            onStopClicked();
        return;
    }
    QWidget::keyPressEvent(event);
}

// Dragging by hand. A press with any button records the global and window positions. Each move
// shifts the window by the mouse's offset: pressed at (500,300) with the window at (400,250),
// moving to (520,310) puts it at (420,260). Release pulls it back inside the work area. Presses
// and releases are always consumed, so filtered children never get clicks.
bool ProgressWindow::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        setScreenCursor(CursorMove);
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
        setScreenCursor(CursorArrow);
        if (m_dragging) {
            const QRect frame = frameGeometry();
            const WindowPos pos =
                clampToWorkArea(frame.left(), frame.top(), frame.width(), frame.height(),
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

// Only one window at a time: an open one is closed first, which also re-enables the window it
// disabled. The new window is centred over the owner within the work area.
void openProgress(const OwnerRect &owner, QWidget *window, std::uint8_t kind, long long count,
                  bool showStop, const QString &title)
{
    if (g_progressWindow)
        closeProgress();
    g_stopRequested = false;
    auto *form = new ProgressWindow(kind, count, showStop, title);
    const WindowPos pos =
        centreOverOwner(owner, form->width(), form->height(), WindowConventions::workAreaFor(form));
    form->move(pos.left, pos.top);
    g_progressWindow = form;
    // Opened from inside a modal window (the viewer, the resize tool), the form belongs to
    // it: otherwise the modality would keep every click and key away from Stop and the drag.
    if (QWidget *modal = QApplication::activeModalWidget()) {
        // winId creates the native window, so windowHandle is no longer null when the transient
        // parent is set.
        form->winId();
        if (form->windowHandle() && modal->window()->windowHandle())
            form->windowHandle()->setTransientParent(modal->window()->windowHandle());
    }
    // Shown, raised and repainted at once, because the caller's work usually blocks the event loop
    // until the next step.
    form->show();
    form->raise();
    form->repaint();
    // Kept in a QPointer, so a window destroyed before closeProgress is skipped.
    g_disabledWindow = window;
    if (window)
        window->setEnabled(false);
    QApplication::processEvents();
}

// Does nothing with no window open. Each step runs processEvents, so dragging, Stop and Esc are
// handled here, and g_stopRequested may change during this call.
void stepProgress()
{
    if (!g_progressWindow)
        return;
    g_progressWindow->step();
    QApplication::processEvents();
}

void showProgressShare(double share)
{
    if (g_progressWindow)
        g_progressWindow->showShare(share);
}

// With no window open, delete gets a null pointer and does nothing. The rest still restores the
// cursor and re-enables any remembered window.
void closeProgress()
{
    restoreScreenCursor();
    delete g_progressWindow.data();
    g_progressWindow = nullptr;
    if (QWidget *window = g_disabledWindow.data()) {
        window->setEnabled(true);
        // Activation and focus return to the re-enabled window, which the progress window had been
        // above.
        window->activateWindow();
        window->setFocus();
    }
    g_disabledWindow = nullptr;
}

ProgressSession::ProgressSession(const OwnerRect &owner, QWidget *window, std::uint8_t kind,
                                 long long count, bool showStop, const QString &title)
{
    openProgress(owner, window, kind, count, showStop, title);
}

// Runs during stack unwinding too, so an exception in the work still closes the window and
// re-enables its owner.
ProgressSession::~ProgressSession()
{
    closeProgress();
}

void ProgressSession::step()
{
    stepProgress();
}

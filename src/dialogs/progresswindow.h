// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

#include <QPointer>
#include <QWidget>

#include "core/progress.h"
#include "dialogs/progressmath.h"
#include "look/placement.h"

class QLabel;
class QProgressBar;
class QStackedWidget;
class QToolButton;
class Gauge;
class ShadowLabel;

// The progress window's title and layout.
enum ProgressKind : std::uint8_t
{
    ProgressScanning = 0,
    ProgressLoading = 1,
    ProgressProcessing = 2,
    ProgressSaving = 3,
    ProgressSearching = 4,
    ProgressDeleting = 5,
    ProgressWaiting = 6,
    ProgressSorting = 7,
    ProgressWaitingPlain = 8,
    ProgressCustom = 9,
};

// Shows the progress window over owner and disables window (may be null) until
// closeProgress. count steps will follow; showStop shows the Stop button; title is used by
// ProgressCustom only. One progress window at a time.
void openProgress(const OwnerRect &owner, QWidget *window, std::uint8_t kind, long long count,
                  bool showStop, const QString &title = {});
// One step done: the remaining count falls, the gauge grows (not past its maximum), and
// pending events are handled so the window repaints and can be dragged.
void stepProgress();
// For work measured as a share rather than in steps (a save): from the first call on, the
// gauge shows under the title with the Stop button beside it, at share (0..1) of its length.
void showProgressShare(double share);
// Closes the window, puts back the screen cursor and re-enables the window that was disabled.
void closeProgress();
// The answer to the Stop button's question, false after every opening.
extern bool g_stopRequested;

// Opens the progress window for its lifetime and closes it also when the work throws; long
// work steps it through the ProgressReporter interface.
class ProgressSession final : public ProgressReporter
{
public:
    ProgressSession(const OwnerRect &owner, QWidget *window, std::uint8_t kind, long long count,
                    bool showStop, const QString &title = {});
    ~ProgressSession() override;
    ProgressSession(const ProgressSession &) = delete;
    ProgressSession &operator=(const ProgressSession &) = delete;

    void step() override;
};

// The borderless progress window itself.
class ProgressWindow : public QWidget
{
    Q_OBJECT

public:
    ProgressWindow(std::uint8_t kind, long long count, bool showStop, const QString &title);

    void step();
    void showShare(double share);
    const ProgressCounter &counter() const { return m_counter; }

    ShadowLabel *m_titleLabel = nullptr;
    QWidget *m_viewingPanel = nullptr;
    QWidget *m_informationPanel = nullptr;
    QStackedWidget *pgcPages = nullptr;
    QLabel *m_fileTitleLabel = nullptr;
    QLabel *m_fileLabel = nullptr;
    QLabel *m_scanFileLabel = nullptr;
    QProgressBar *m_progressBar = nullptr;
    Gauge *m_gauge = nullptr;
    QWidget *m_stopPanel = nullptr;
    QToolButton *m_stopButton = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    // Esc asks as Stop does, for a keyboard has no other way to Stop.
    void keyPressEvent(QKeyEvent *event) override;

private:
    void buildUi();
    void applyKind(std::uint8_t kind, const QString &title);
    void layOut();
    void onStopClicked();

    ProgressCounter m_counter;
    bool m_dragging = false;
    QPoint m_pressGlobal;
    QPoint m_pressWindowPos;
};

// The open progress window, or null.
extern QPointer<ProgressWindow> g_progressWindow;

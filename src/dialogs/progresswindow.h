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
class TGauge;
class TRxLabel;

// The progress window's title and layout.
enum TProgressKind : std::uint8_t
{
    pkScanning = 0,
    pkLoading = 1,
    pkProcessing = 2,
    pkSaving = 3,
    pkSearching = 4,
    pkDeleting = 5,
    pkWaiting = 6,
    pkSorting = 7,
    pkWaitingPlain = 8,
    pkCustom = 9,
};

// Shows the progress window over owner and disables window (may be null) until
// CloseProgress. count steps will follow; showStop shows the Stop button; title is used by
// pkCustom only. One progress window at a time.
void OpenProgress(const TOwnerRect &owner, QWidget *window, std::uint8_t kind, long long count,
                  bool showStop, const QString &title = {});
// One step done: the remaining count falls, the gauge grows (not past its maximum), and
// pending events are handled so the window repaints and can be dragged.
void StepProgress();
// For work measured as a share rather than in steps (a save): from the first call on, the
// gauge shows under the title with the Stop button beside it, at share (0..1) of its length.
void ShowProgressShare(double share);
// Closes the window, puts back the screen cursor and re-enables the window that was disabled.
void CloseProgress();
// The answer to the Stop button's question, false after every opening.
extern bool StopRequested;

// Opens the progress window for its lifetime and closes it also when the work throws; long
// work steps it through the ProgressReporter interface.
class ProgressSession final : public ProgressReporter
{
public:
    ProgressSession(const TOwnerRect &owner, QWidget *window, std::uint8_t kind, long long count,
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

    TRxLabel *lblTitle = nullptr;
    QWidget *pnlViewing = nullptr;
    QWidget *pnlInformation = nullptr;
    QStackedWidget *pgcPages = nullptr;
    QLabel *lblFileTitle = nullptr;
    QLabel *lblFile = nullptr;
    QLabel *lblScan_File = nullptr;
    QProgressBar *ProgressBar = nullptr;
    TGauge *Gauge = nullptr;
    QWidget *pnlStop = nullptr;
    QToolButton *btnStop = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void buildUi();
    void applyKind(std::uint8_t kind, const QString &title);
    void layOut();
    void btnStopClick();

    ProgressCounter m_counter;
    bool m_dragging = false;
    QPoint m_pressGlobal;
    QPoint m_pressWindowPos;
};

// The open progress window, or null.
extern QPointer<ProgressWindow> g_progressWindow;

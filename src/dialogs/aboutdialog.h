// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <optional>

#include <QDialog>
#include <QString>

#include "dialogs/aboutmotion.h"
#include "platform/systeminfo.h"

class QFrame;
class QLabel;
class QThread;
class QTimer;
class QUrl;
class ShadowLabel;
class HoverButton;
class HoverLabel;

// The About window: icon, title, version, the maker's lines and the computer's facts.
void showAboutWindow(const QString &version, const QString &year, bool beta);

// What one showing of the About window is given. Empty optionals are taken from the system:
// the facts read at creation, the clock measured on a worker thread, the seconds of the
// local time.
struct AboutInputs
{
    QString version;
    QString year;
    bool beta = false;
    std::optional<int> seconds;
    std::optional<SystemFacts> facts;
    std::optional<double> clockMHz;
};

// The About window. It enters with one of ten animations chosen by the clock's seconds and
// leaves with the matching one; a close request runs the exit first.
class AboutDialog : public QDialog
{
    Q_OBJECT

public:
    explicit AboutDialog(const AboutInputs &inputs, QWidget *parent = nullptr);
    ~AboutDialog() override;

    const AboutMotionPlan &motionPlan() const { return m_plan; }
    // The frame the window was last given (also while the window system ignores moves).
    AboutFrame currentFrame() const { return m_frame; }
    bool entranceRunning() const;
    bool exitRunning() const;
    // Opens the links; the desktop's URL handler unless a test puts another in place.
    void setUrlOpener(std::function<bool(const QUrl &)> opener);

    QFrame *m_generalPanel = nullptr;
    QLabel *m_iconImage = nullptr;
    ShadowLabel *m_titleLabel = nullptr;
    QLabel *m_virtualMachineLabel = nullptr;
    QLabel *m_versionLabel = nullptr;
    QLabel *m_betaLabel = nullptr;
    HoverLabel *m_copyrightLabel = nullptr;
    HoverLabel *m_telephoneLabel = nullptr;
    QLabel *m_windowsLabel = nullptr;
    QWidget *m_systemVersionPanel = nullptr;
    QLabel *m_systemVersionLabel = nullptr;
    QLabel *m_infoLabel = nullptr;
    QWidget *m_buttonPanel = nullptr;
    HoverButton *m_systemInfoButton = nullptr;
    HoverButton *m_closeButton = nullptr;

public slots:
    void done(int result) override;

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void buildUi();
    void applyTexts(const AboutInputs &inputs);
    void startClockMeasurement();
    void showProcessorLine(double clockMHz);
    void onActivated();
    void showFrame(const AboutFrame &frame);
    void entranceTick();
    void exitTick();
    void onCopyrightClicked();
    void onTelephoneClicked();
    void onSystemInfoClicked();
    void openLink(const QUrl &url);

    SystemFacts m_facts;
    AboutMotionPlan m_plan;
    AboutFrame m_frame;
    QTimer *m_entranceTimer = nullptr;
    QTimer *m_exitTimer = nullptr;
    QThread *m_clockThread = nullptr;
    double m_measuredMHz = 0; // written by the measuring thread until it finishes
    std::function<bool(const QUrl &)> m_openUrl;
    int m_result = 0;
    bool m_activated = false;
    bool m_exitDone = false;
};

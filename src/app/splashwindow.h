// SPDX-License-Identifier: MIT
#pragma once

#include <QWidget>

class QLabel;

// The start-up window: borderless, on top, centred on the screen, shown while the program
// prepares itself and closed by the main window's first activation.
class SplashWindow : public QWidget
{
    Q_OBJECT

public:
    explicit SplashWindow(QWidget *parent = nullptr);

    // Shows the window and paints it at once, before the slow work starts.
    void showNow();

private:
    void buildUi();

    QLabel *m_iconImage = nullptr;
    QWidget *m_loadingLabel = nullptr;
};

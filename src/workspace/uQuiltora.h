// SPDX-License-Identifier: MIT
#pragma once

#include <QMainWindow>

class QAction;
class QLabel;
class QMenu;
class TfrmLoading;

// The main window: the workspace of the image list.
class TfrmMerge : public QMainWindow
{
    Q_OBJECT

public:
    // splash is closed at the first activation (not owned).
    explicit TfrmMerge(TfrmLoading *splash = nullptr);
    ~TfrmMerge() override;

    // Sets every caption, hint and label from the catalogue in CurrentLanguage.
    void applyTexts();
    // Re-evaluates which commands are enabled.
    void ComponentChange();
    // Switches the interface language (0 English, 1 Russian).
    void SwitchLanguage(int language);

    // False when the work folder could not be prepared: the program then ends.
    bool workFolderReady() const { return m_workFolderReady; }

protected:
    bool event(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void buildUi();
    void FormCreate();
    void firstActivation();
    void prepareWorkFolder();

    TfrmLoading *m_splash;
    bool m_activated = false;
    bool m_workFolderReady = true;
    bool m_closing = false;
    bool m_fadedOut = false;

    QMenu *mnFile = nullptr;
    QAction *mnExit = nullptr;
    QMenu *mnLanguage = nullptr;
    QAction *mnEnglish = nullptr;
    QAction *mnRussian = nullptr;
    QMenu *mnHelp = nullptr;
    QAction *mnAbout = nullptr;
    QLabel *lblInformation = nullptr;
};

// The one main window while it exists.
extern TfrmMerge *frmMerge;

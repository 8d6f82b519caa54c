// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <functional>

#include <QDialog>
#include <QString>

#include "imaging/bitmap.h"

class QAction;
class QLabel;
struct LoadFailure;
class QLineEdit;
class QMenu;
class QMenuBar;
class QScrollArea;
class QStackedWidget;
class QToolButton;
class ShadowLabel;
class BallSwitch;
class SharedDialogs;
class HoverButton;
class HoverLabel;

// The resize tool for one picture, modal over owner.
void showResizeTool(QWidget *owner, SharedDialogs &dialogs);

// Full path of the picture the resize tool opened last; it outlives the tool for the run.
extern QString g_resizePictureFileName;

// The resize tool window: opens one picture, resizes it by a new width or height with the
// proportions kept (always from the opened picture) and saves the result.
class ResizeToolWindow : public QDialog
{
    Q_OBJECT

public:
    ResizeToolWindow(QWidget *owner, SharedDialogs &dialogs);

    // Runs once after the window first shows.
    void onActivated();
    // Open with the dialog; openFile does the rest for a chosen path.
    void onOpenTriggered();
    void openFile(const QString &path);
    void onGotoClicked();
    void onSaveTriggered();
    void onPropertiesTriggered();
    void onSwitchClicked();
    void updateCommandStates();

    std::int32_t targetWidth() const { return m_targetWidth; }
    std::int32_t targetHeight() const { return m_targetHeight; }
    const imaging::Bitmap &displayed() const { return m_displayed; }
    // The open dialog's choice; tests put their own in place.
    std::function<QString()> chooseFile;

    QMenuBar *m_mainMenu = nullptr;
    QMenu *m_fileMenu = nullptr;
    QAction *m_openAction = nullptr;
    QAction *m_saveAction = nullptr;
    QAction *m_propertiesAction = nullptr;
    QAction *m_closeAction = nullptr;
    QMenu *m_toolsMenu = nullptr;
    QAction *m_calculatorAction = nullptr;
    QAction *m_smoothAction = nullptr; // the tool's own Smooth, remembered in the settings
    QMenu *m_helpMenu = nullptr;
    QAction *m_keyboardAction = nullptr;
    QAction *m_aboutAction = nullptr;

    QStackedWidget *m_bodyPanel = nullptr;
    ShadowLabel *m_informationLabel = nullptr;
    QWidget *m_generalPanel = nullptr;
    QLabel *m_modifiedLabel = nullptr;
    HoverLabel *m_widthLabel = nullptr;
    BallSwitch *m_heightSwitch = nullptr;
    HoverLabel *m_heightLabel = nullptr;
    QLineEdit *m_modifiedEdit = nullptr;
    QToolButton *m_gotoButton = nullptr;
    QScrollArea *m_scrollBox = nullptr;
    QWidget *m_modifiedImage = nullptr; // shows the displayed picture at its real size

    QStackedWidget *m_buttonsPages = nullptr;
    HoverButton *m_saveEnglishButton = nullptr;
    HoverButton *m_openEnglishButton = nullptr;
    HoverButton *m_closeEnglishButton = nullptr;
    HoverButton *m_saveRussianButton = nullptr;
    HoverButton *m_openRussianButton = nullptr;
    HoverButton *m_closeRussianButton = nullptr;

    QStackedWidget *m_statusBarPages = nullptr;
    QLabel *m_sizeLabel = nullptr;
    QWidget *m_pathPanel = nullptr;
    QLabel *m_pathLabel = nullptr;
    QLabel *m_hintLabel = nullptr;
    QLabel *m_statusStartLabel = nullptr;

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void done(int result) override;

private:
    void buildUi();
    void buildMenus();
    void buildToolbar(QWidget *parent);
    void buildButtons();
    void buildStatusBar();
    void applyTexts();
    QString openPath();
    void showStatusPage(int page);
    void updatePath();
    void showPicture(const imaging::Bitmap &bitmap);
    void showSize();
    void setSaveEnabled(bool enabled);
    void enterNoPicture();
    void loadFailure(const LoadFailure &failure);

    SharedDialogs &m_dialogs;
    imaging::Bitmap m_source;
    imaging::Bitmap m_displayed;
    std::int32_t m_targetWidth = 0;
    std::int32_t m_targetHeight = 0;
    int m_statusPage = 2;
    bool m_activated = false;
    bool m_changing = false;
};

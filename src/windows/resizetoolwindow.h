// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <functional>

#include <QDialog>
#include <QString>

#include "imaging/bitmap.h"

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QScrollArea;
class QStackedWidget;
class QToolButton;
class TRxLabel;
class TRxSwitch;
class TSharedDialogs;
class TZolvBitBtn;
class HoverLabel;

// The resize tool for one picture, modal over owner.
void ShowResizeTool(QWidget *owner, TSharedDialogs &dialogs);

// Full path of the picture the resize tool opened last; it outlives the tool for the run.
extern QString ResizePictureFileName;

// The resize tool window: opens one picture, resizes it by a new width or height with the
// proportions kept (always from the opened picture) and saves the result.
class ResizeToolWindow : public QDialog
{
    Q_OBJECT

public:
    ResizeToolWindow(QWidget *owner, TSharedDialogs &dialogs);

    // Runs once after the window first shows.
    void FormActivate();
    // Open with the dialog; OpenFile does the rest for a chosen path.
    void mnOpenClick();
    void OpenFile(const QString &path);
    void btnGotoClick();
    void mnSaveClick();
    void mnPropertiesClick();
    void RxSwitchClick();
    void ComponentChange();

    std::int32_t targetWidth() const { return m_targetWidth; }
    std::int32_t targetHeight() const { return m_targetHeight; }
    const imaging::Bitmap &displayed() const { return m_displayed; }
    // The open dialog's choice; tests put their own in place.
    std::function<QString()> chooseFile;

    QMenuBar *MainMenu = nullptr;
    QMenu *mnFile = nullptr;
    QAction *mnOpen = nullptr;
    QAction *mnSave = nullptr;
    QAction *mnProperties = nullptr;
    QAction *mnClose = nullptr;
    QMenu *mnTools = nullptr;
    QAction *mnCalculator = nullptr;
    QAction *m_smoothAction = nullptr; // the tool's own Smooth, remembered in the settings
    QMenu *mnHelp = nullptr;
    QAction *mnKeyboard = nullptr;
    QAction *mnAbout = nullptr;

    QStackedWidget *pnlBody = nullptr;
    TRxLabel *lblInformation = nullptr;
    QWidget *pnlGeneralPanel = nullptr;
    QLabel *lblModif = nullptr;
    HoverLabel *lblWidth = nullptr;
    TRxSwitch *RxSwitch = nullptr;
    HoverLabel *lblHeight = nullptr;
    QLineEdit *edModif = nullptr;
    QToolButton *btnGoto = nullptr;
    QScrollArea *ScrollBox = nullptr;
    QWidget *imgModif = nullptr; // shows the displayed picture at its real size

    QStackedWidget *nbButtons = nullptr;
    TZolvBitBtn *btnSave_E = nullptr;
    TZolvBitBtn *btnOpen_E = nullptr;
    TZolvBitBtn *btnClose_E = nullptr;
    TZolvBitBtn *btnSave_R = nullptr;
    TZolvBitBtn *btnOpen_R = nullptr;
    TZolvBitBtn *btnClose_R = nullptr;

    QStackedWidget *nbStatusBar = nullptr;
    QLabel *lblSize = nullptr;
    QWidget *pnlPath = nullptr;
    QLabel *lblPath = nullptr;
    QLabel *lblHint = nullptr;
    QLabel *lblStatusStart = nullptr;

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
    void loadFailure();

    TSharedDialogs &m_dialogs;
    imaging::Bitmap m_source;
    imaging::Bitmap m_displayed;
    std::int32_t m_targetWidth = 0;
    std::int32_t m_targetHeight = 0;
    int m_statusPage = 2;
    bool m_activated = false;
    bool m_changing = false;
};

// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

#include <QDialog>

#include "compose/mergecomposer.h"
#include "look/placement.h"

class QAction;
class QLabel;
class QMenu;
class QMenuBar;
class PictureView;
class QStackedWidget;
class TPictureList;
class TSharedDialogs;
class TZolvBitBtn;

// The window in which the merged picture is built, shown 1:1 and saved.
class ViewerWindow : public QDialog, private MergeView
{
    Q_OBJECT

public:
    ViewerWindow(QWidget *owner, TPictureList &list, TSharedDialogs &dialogs);
    ~ViewerWindow() override;

    // True after a confirmed save, false again after a failed allocation.
    bool ViewerSaved() const { return m_saved; }
    const imaging::Bitmap &picture() const { return m_composer.result(); }

    // Builds the picture at TargetSize; false when it could not be allocated (the viewer
    // then closes).
    bool Compose();
    void SaveClick();
    void ResizeClick();

protected:
    bool event(QEvent *event) override;
    void done(int result) override;

private:
    void buildUi();
    void showSizes(std::int64_t width, std::int64_t height) override;
    void resultCleared() override;
    void firstActivation();
    // The Edit and Zoom menus, after the File menu (viewerwindow_zoom.cpp).
    void buildZoomMenus(QMenuBar *bar);
    void showScale();
    void copyToClipboard();

    QWidget *m_owner;
    TOwnerRect m_ownerRect;
    TPictureList &m_list;
    TSharedDialogs &m_dialogs;
    MergeComposer m_composer;
    bool m_saved = false;
    bool m_activated = false;

    QAction *mnSave = nullptr;
    QAction *mnClose = nullptr;
    QAction *mnResize = nullptr;
    QAction *mnCalculator = nullptr;
    QAction *mnKeyboard = nullptr;
    QAction *mnAbout = nullptr;
    PictureView *m_pictureView = nullptr;
    QLabel *m_scaleLabel = nullptr;
    QAction *m_copyAction = nullptr;
    QStackedWidget *_Notebook = nullptr;
    TZolvBitBtn *btnSave_E = nullptr;
    TZolvBitBtn *btnClose_E = nullptr;
    TZolvBitBtn *btnSave_R = nullptr;
    TZolvBitBtn *btnClose_R = nullptr;
    QStackedWidget *_nbStatusBar = nullptr;
    QLabel *lblSizeTitle = nullptr;
    QLabel *lbl_Width = nullptr;
    QLabel *lbl_Height = nullptr;
    QLabel *lblHint = nullptr;

    friend class TestViewer;
};

// Composes the list into one picture, shows it modally over owner and lets the user save
// it. Returns true when the merged picture was saved (the list then holds no unsaved work).
bool ShowMergedViewer(QWidget *owner, TPictureList &list, TSharedDialogs &dialogs);

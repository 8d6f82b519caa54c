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
class PictureList;
class SharedDialogs;
class HoverButton;

// The window in which the merged picture is built, shown 1:1 and saved.
class ViewerWindow : public QDialog, private MergeView
{
    Q_OBJECT

public:
    ViewerWindow(QWidget *owner, PictureList &list, SharedDialogs &dialogs);
    ~ViewerWindow() override;

    // True after a confirmed save, false again after a failed allocation.
    bool viewerSaved() const { return m_saved; }
    const imaging::Bitmap &picture() const { return m_composer.result(); }

    // Builds the picture at g_targetSize; false when it could not be allocated (the viewer
    // then closes).
    bool compose();
    void onSaveClicked();
    void onResizeClicked();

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
    // What stitching removed, in the status line, and the seams for the view to mark.
    void showStitches();

    QWidget *m_owner;
    OwnerRect m_ownerRect;
    PictureList &m_list;
    SharedDialogs &m_dialogs;
    MergeComposer m_composer;
    // The sheet converted to sRGB for the screen when it kept another profile; else null.
    imaging::Bitmap m_screenCopy;
    bool m_saved = false;
    bool m_activated = false;

    QAction *m_saveAction = nullptr;
    QAction *m_closeAction = nullptr;
    QAction *m_resizeAction = nullptr;
    QAction *m_calculatorAction = nullptr;
    QAction *m_keyboardAction = nullptr;
    QAction *m_aboutAction = nullptr;
    PictureView *m_pictureView = nullptr;
    QLabel *m_scaleLabel = nullptr;
    QLabel *m_stitchLabel = nullptr;
    QAction *m_seamsAction = nullptr;
    QAction *m_copyAction = nullptr;
    QStackedWidget *m_languagePages = nullptr;
    HoverButton *m_saveEnglishButton = nullptr;
    HoverButton *m_closeEnglishButton = nullptr;
    HoverButton *m_saveRussianButton = nullptr;
    HoverButton *m_closeRussianButton = nullptr;
    QStackedWidget *m_statusPages = nullptr;
    QLabel *m_sizeTitleLabel = nullptr;
    QLabel *m_widthValueLabel = nullptr;
    QLabel *m_heightValueLabel = nullptr;
    QLabel *m_hintLabel = nullptr;

    friend class TestViewer;
};

// Composes the list into one picture, shows it modally over owner and lets the user save
// it. Returns true when the merged picture was saved (the list then holds no unsaved work).
bool showMergedViewer(QWidget *owner, PictureList &list, SharedDialogs &dialogs);

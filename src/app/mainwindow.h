// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <memory>
#include <optional>

#include <QElapsedTimer>
#include <QMainWindow>
#include <QStringList>

#include "model/editcommand.h"
#include "model/listhistory.h"
#include "model/picturelist.h"

class QAction;
class CropOverlay;
class QFrame;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QMenu;
class QScrollArea;
class PictureView;
class QSplitter;
class QStackedWidget;
class QToolButton;
class SharedDialogs;
class SplashWindow;

// The main window: the workspace of the image list. The user opens pictures, orders and
// deletes them, previews one at a time, starts the viewer, switches the language and opens
// the tools and help windows.
class MainWindow : public QMainWindow, private PictureListListener
{
    Q_OBJECT

public:
    // splash is closed at the first activation (not owned).
    explicit MainWindow(SplashWindow *splash = nullptr);
    ~MainWindow() override;

    // Sets every caption, hint and label from the catalogue in the language in force.
    void applyTexts();
    // Enables the commands the list's state allows.
    void updateCommandStates();
    // The language switch (0 English, 1 Russian).
    void switchLanguage(int language);

    // A request to end from outside (a session logout, SIGTERM): closes as the close box does,
    // settings written and work folder removed, but asks nothing. Open modal windows are
    // closed first, so that their loops end.
    void closeOnRequest();

    // What every end of the program does, the window shown or not: the work folder goes and
    // [Parameters] is written. Throws SettingsWriteError when the file system refuses.
    void endSession();

    // False when the work folder could not be prepared: the program then ends.
    bool workFolderReady() const { return m_workFolderReady; }

    PictureList &pictureList() { return m_list; }
    SharedDialogs &sharedDialogs() { return *m_dialogs; }

    // Where Open gets its files: the shared open dialog, or a test's stand-in. Nothing when
    // the user cancels.
    using m_fileChooser = std::function<std::optional<QStringList>()>;
    void setFileChooser(m_fileChooser chooser) { m_chooseFiles = std::move(chooser); }
    // Where Save project and Open project get their file (save: true for Save); a test's
    // stand-in replaces the project dialog. Nothing when the user cancels.
    using ProjectPathChooser = std::function<std::optional<QString>(bool save)>;
    void setProjectPathChooser(ProjectPathChooser chooser)
    {
        m_chooseProjectPath = std::move(chooser);
    }
    ListHistory &history() { return m_history; }
    // Where the caption command gets its text (the list name and the caption typed before
    // are given): the caption dialog, or a test's stand-in. Nothing when the user cancels.
    using CaptionAsker =
        std::function<std::optional<QString>(const QString &listName, const QString &current)>;
    void setCaptionAsker(CaptionAsker asker) { m_askCaption = std::move(asker); }

    // Menu hints the keyboard shortcuts list shows.
    QString newHint() const;
    QString viewHint() const;
    QString calculatorHint() const;

    // Commands.
    void onNewTriggered();
    void onOpenTriggered();
    void onViewTriggered();
    void onPropertiesTriggered();
    void onDeleteTriggered();
    void onMoveTriggered(int tag);
    void onOptionsTriggered();
    void onResizeTriggered();
    void onCalculatorTriggered();
    void onDescriptionTriggered();
    void onInfoTriggered();
    void onKeyboardTriggered();
    // Undo, redo, picture edits and projects (mainwindow_history.cpp).
    void onUndoTriggered();
    void onRedoTriggered();
    void onEditTriggered(EditKind kind);
    // Crop shows the crop frame on the preview; in the frame it asks for exact numbers
    // (mainwindow_crop.cpp).
    void onCropTriggered();
    void onCropNumbersTriggered();
    bool cropFrameShown() const;
    void onSaveProjectTriggered();
    void onOpenProjectTriggered();
    // The selected picture's own caption (mainwindow_captions.cpp); undoable.
    void onCaptionTriggered();
    // Replaces the list by the project's pictures (undoable); a refused project leaves the
    // list as it is and says why.
    void openProject(const QString &path);
    // Adds pictures as Open does after its dialog (also for dropped files): a file that fails
    // is reported and the list goes back to what it held. With skipFailures a file that fails
    // is left out and returned instead, the others added.
    QList<SkippedFile> addPictures(const QStringList &paths, bool skipFailures = false);
    // New thumbnails at the screen's device pixel ratio.
    void useScreenThumbnailSide();
    // `quiltora FILE...`: the files are added as if chosen in the open dialog, those that
    // cannot be loaded left out; every name skipped is reported with its reason in one
    // message.
    void openStartFiles(const QStringList &names);
    // Names opened at the first activation, in place of the open dialog at start.
    void setStartFiles(const QStringList &names) { m_startFiles = names; }
    // Paste (mainwindow_clipboard.cpp): the clipboard's picture, or its picture files.
    void buildClipboardCommands(QMenu *edit);
    void pasteFromClipboard();
    void updatePasteState();
    // The empty state: no pictures, the information label, status page Start.
    void enterEmptyState();

protected:
    bool event(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    // PictureListListener
    void entryAppended(int index) override;
    void loadFailed(const QString &path, const QString &reason) override;
    void waiting() override;

    void initialize();
    void buildUi();
    void buildMenus();
    void buildHistoryCommands(QMenu *edit);
    void buildEditCommands(QMenu *edit);
    void buildProjectCommands(QMenu *file);
    void applyHistoryTexts();
    void buildCaptionCommands(QMenu *edit, QMenu *popup);
    void applyCaptionTexts();
    void updateCaptionStates();
    // A list row's text and hint: the list name, and the typed caption when there is one.
    static void showRowCaption(QListWidgetItem *row, const PictureEntry &entry);
    void updateHistoryStates();
    void fillRecentProjects();
    void rememberProject(const QString &path);
    std::optional<QString> chooseProjectPathWithDialog(bool save);
    // Shows the list anew after a change made through the history: rows, selection, preview,
    // totals and commands.
    void showListAfterChange();
    void showSelectedOrEmpty();
    void startCropFrame();
    // Crops the picture at index to frame as one undoable step; shows the list again.
    void applyCrop(int index, const imaging::Rect &frame);
    void leaveCropFrame();
    void showCropFrameHint();
    void buildEditButtons(QWidget *parent);
    void applyEditButtonTexts();
    void buildToolbar(QWidget *parent);
    void buildStatusLine(QWidget *parent);
    void buildWorkArea(QWidget *parent);
    // The list's rows at the height LargeThumbnails asks for, at once.
    void applyThumbnailSize();
    void firstActivation();
    void prepareWorkFolder();
    bool closeQuery();
    std::optional<QStringList> chooseFilesWithDialog();

    void listViewSelectItem(int row);
    void showPreview(int index);
    // The preview's copy of a picture converted from its colour profile for the screen.
    void showForScreen(imaging::Bitmap &preview, const PictureEntry &entry) const;
    void showPictureSize(int width, int height);
    void showTotals();
    void showStatusPage(int page);
    void syncRowsFromList();
    void listViewMouseDown(const QPoint &pos);
    bool askDiscard(const QString &text);

    SplashWindow *m_splash;
    PictureList m_list;
    std::unique_ptr<SharedDialogs> m_dialogs;
    m_fileChooser m_chooseFiles;
    QString m_lastOpenFolder;
    QString m_openFilter;
    int m_statusDefaultPage = 2;
    std::optional<int> m_previewed;
    QElapsedTimer m_lastPreview; // while an Open appends pictures
    static constexpr qint64 kPreviewIntervalMs = 500;
    bool m_selectionGuard = false;
    bool m_activated = false;
    QStringList m_startFiles;
    bool m_workFolderReady = true;
    bool m_closing = false;
    bool m_closeRequested = false; // from outside: no questions
    bool m_fadedOut = false;
    int m_firstNewRow = -1;
    int m_clipboardPictures = 0; // pasted so far, for the names "Clipboard 1", ...
    QAction *m_pasteAction = nullptr;
    QString m_failedPath;
    ListHistory m_history;
    ProjectPathChooser m_chooseProjectPath;
    CaptionAsker m_askCaption;
    QStringList m_recentProjects;
    QString m_lastProjectPath;

    QMenu *m_fileMenu = nullptr;
    QAction *m_newAction = nullptr;
    QAction *m_openAction = nullptr;
    QAction *m_viewAction = nullptr;
    QAction *m_propertiesAction = nullptr;
    QAction *m_openProjectAction = nullptr;
    QAction *m_saveProjectAction = nullptr;
    QMenu *m_recentProjectsMenu = nullptr;
    QAction *m_exitAction = nullptr;
    QMenu *m_languageMenu = nullptr;
    QAction *m_englishAction = nullptr;
    QAction *m_russianAction = nullptr;
    QMenu *m_editMenu = nullptr;
    QAction *m_undoAction = nullptr;
    QAction *m_redoAction = nullptr;
    QAction *m_turnRightAction = nullptr;
    QAction *m_turnLeftAction = nullptr;
    QAction *m_mirrorLeftRightAction = nullptr;
    QAction *m_mirrorTopBottomAction = nullptr;
    QAction *m_cropAction = nullptr;
    QAction *m_cropNumbersAction = nullptr;
    QAction *m_resetEditsAction = nullptr;
    QAction *m_captionAction = nullptr;
    QAction *m_deleteAction = nullptr;
    QMenu *m_moveAction = nullptr;
    QAction *m_moveUpAction = nullptr;
    QAction *m_moveDownAction = nullptr;
    QMenu *m_toolsMenu = nullptr;
    QAction *m_optionsAction = nullptr;
    QAction *m_resizeAction = nullptr;
    QAction *m_calculatorAction = nullptr;
    QMenu *m_helpMenu = nullptr;
    QAction *m_descriptionAction = nullptr;
    QAction *m_infoAction = nullptr;
    QAction *m_keyboardAction = nullptr;
    QAction *m_aboutAction = nullptr;

    QMenu *m_listPopup = nullptr;
    QAction *m_popupDeleteAction = nullptr;
    QAction *m_popupMoveUpAction = nullptr;
    QAction *m_popupMoveDownAction = nullptr;
    QAction *m_popupPropertiesAction = nullptr;
    QAction *m_popupCaptionAction = nullptr;

    QStackedWidget *m_languagePages = nullptr;
    QToolButton *m_exitEnglishButton = nullptr;
    QToolButton *m_openEnglishButton = nullptr;
    QToolButton *m_viewEnglishButton = nullptr;
    QToolButton *m_exitRussianButton = nullptr;
    QToolButton *m_openRussianButton = nullptr;
    QToolButton *m_viewRussianButton = nullptr;
    QToolButton *m_fitEnglishButton = nullptr; // checked while the preview fits its window
    QToolButton *m_fitRussianButton = nullptr;
    QLabel *m_pictureLabel = nullptr;
    // Turn left, turn right, mirror left-right, mirror top-bottom, crop, reset: they stand
    // for the Edit menu's actions.
    QWidget *m_editButtonsPanel = nullptr;
    QList<QToolButton *> m_editButtons;

    QStackedWidget *m_bodyPanel = nullptr;
    QLabel *m_informationLabel = nullptr;
    QFrame *m_workingPanel = nullptr;
    QSplitter *m_splitter = nullptr;
    QListWidget *m_listView = nullptr;
    PictureView *m_preview = nullptr;
    imaging::Bitmap m_previewPicture; // a copy: list entries move when the list changes
    CropOverlay *m_cropOverlay = nullptr;
    int m_cropIndex = -1; // the picture under the crop frame
    QAction *m_fitPreviewAction = nullptr;
    QAction *m_smoothAction = nullptr; // merges and previews scale smoothly

    QStackedWidget *m_statusPages = nullptr;
    QLabel *m_totalTitleLabel = nullptr;
    QLabel *m_totalLabel = nullptr;
    QLabel *m_widthTitleLabel = nullptr;
    QLabel *m_widthLabel = nullptr;
    QLabel *m_heightTitleLabel = nullptr;
    QLabel *m_heightLabel = nullptr;
    QLabel *m_minimumLabel = nullptr;
    QLabel *m_hintLabel = nullptr;
    QLabel *m_statusStartLabel = nullptr;

    friend class TestMainWindow;
    friend class TestMainWindowHistory;
    friend class TestMainWindowCrop;
};

// The one main window while it exists.
extern MainWindow *g_mainWindow;

// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <memory>
#include <optional>

#include <QElapsedTimer>
#include <QMainWindow>
#include <QStringList>

#include "model/picturelist.h"

class QAction;
class QFrame;
class QLabel;
class QListWidget;
class QMenu;
class QScrollArea;
class PictureView;
class QSplitter;
class QStackedWidget;
class QToolButton;
class TSharedDialogs;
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
    void ComponentChange();
    // The language switch (0 English, 1 Russian).
    void SwitchLanguage(int language);

    // A request to end from outside (a session logout, SIGTERM): closes as the close box does,
    // settings written and work folder removed, but asks nothing. Open modal windows are
    // closed first, so that their loops end.
    void closeOnRequest();

    // False when the work folder could not be prepared: the program then ends.
    bool workFolderReady() const { return m_workFolderReady; }

    TPictureList &pictureList() { return m_list; }
    TSharedDialogs &sharedDialogs() { return *m_dialogs; }

    // Where Open gets its files: the shared open dialog, or a test's stand-in. Nothing when
    // the user cancels.
    using FileChooser = std::function<std::optional<QStringList>()>;
    void setFileChooser(FileChooser chooser) { m_chooseFiles = std::move(chooser); }

    // Menu hints the keyboard shortcuts list shows.
    QString newHint() const;
    QString viewHint() const;
    QString calculatorHint() const;

    // Commands.
    void mnNewClick();
    void mnOpenClick();
    void mnViewClick();
    void mnPropertiesClick();
    void mnDeleteClick();
    void mnMoveClick(int tag);
    void mnOptionsClick();
    void mnResizeClick();
    void mnCalculatorClick();
    void mnDescriptionClick();
    void mnInfoClick();
    void mnKeyboardClick();
    // Adds pictures as Open does after its dialog (also for dropped files).
    void AddPictures(const QStringList &paths);
    // `quiltora FILE...`: names that are not files are reported together in one message and
    // skipped; the files are added as if chosen in the open dialog.
    void openStartFiles(const QStringList &names);
    // Names opened at the first activation, in place of the open dialog at start.
    void setStartFiles(const QStringList &names) { m_startFiles = names; }
    // Paste (mainwindow_clipboard.cpp): the clipboard's picture, or its picture files.
    void buildClipboardCommands(QMenu *edit);
    void pasteFromClipboard();
    void updatePasteState();
    // The empty state: no pictures, the information label, status page Start.
    void EnterEmptyState();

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

    void FormCreate();
    void buildUi();
    void buildMenus();
    void buildToolbar(QWidget *parent);
    void buildStatusLine(QWidget *parent);
    void buildWorkArea(QWidget *parent);
    void firstActivation();
    void prepareWorkFolder();
    bool closeQuery();
    std::optional<QStringList> chooseFilesWithDialog();

    void ListViewSelectItem(int row);
    void showPreview(int index);
    void showPictureSize(int width, int height);
    void showTotals();
    void showStatusPage(int page);
    void syncRowsFromList();
    void ListViewMouseDown(const QPoint &pos);
    bool askDiscard(const QString &text);

    SplashWindow *m_splash;
    TPictureList m_list;
    std::unique_ptr<TSharedDialogs> m_dialogs;
    FileChooser m_chooseFiles;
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

    QMenu *mnFile = nullptr;
    QAction *mnNew = nullptr;
    QAction *mnOpen = nullptr;
    QAction *mnView = nullptr;
    QAction *mnProperties = nullptr;
    QAction *mnExit = nullptr;
    QMenu *mnLanguage = nullptr;
    QAction *mnEnglish = nullptr;
    QAction *mnRussian = nullptr;
    QMenu *mnEdit = nullptr;
    QAction *mnDelete = nullptr;
    QMenu *mnMove = nullptr;
    QAction *mnMoveUp = nullptr;
    QAction *mnMoveDown = nullptr;
    QMenu *mnTools = nullptr;
    QAction *mnOptions = nullptr;
    QAction *mnResize = nullptr;
    QAction *mnCalculator = nullptr;
    QMenu *mnHelp = nullptr;
    QAction *mnDescription = nullptr;
    QAction *mnInfo = nullptr;
    QAction *mnKeyboard = nullptr;
    QAction *mnAbout = nullptr;

    QMenu *pmListview = nullptr;
    QAction *pmDelete = nullptr;
    QAction *pmMoveUp = nullptr;
    QAction *pmMoveDown = nullptr;
    QAction *pmProperties = nullptr;

    QStackedWidget *_Notebook = nullptr;
    QToolButton *btnExit_E = nullptr;
    QToolButton *btnOpen_E = nullptr;
    QToolButton *btnView_E = nullptr;
    QToolButton *btnExit_R = nullptr;
    QToolButton *btnOpen_R = nullptr;
    QToolButton *btnView_R = nullptr;
    QLabel *lblPicture = nullptr;

    QStackedWidget *pnlBody = nullptr;
    QLabel *lblInformation = nullptr;
    QFrame *pnlWorkingPanel = nullptr;
    QSplitter *Splitter = nullptr;
    QListWidget *ListView = nullptr;
    PictureView *m_preview = nullptr;
    imaging::Bitmap m_previewPicture; // a copy: list entries move when the list changes
    QAction *m_fitPreviewAction = nullptr;
    QAction *m_smoothAction = nullptr; // merges and previews scale smoothly

    QStackedWidget *_nbStatusBar = nullptr;
    QLabel *lblTotalTitle = nullptr;
    QLabel *lblTotal = nullptr;
    QLabel *lblWidthTitle = nullptr;
    QLabel *lblWidth = nullptr;
    QLabel *lblHeightTitle = nullptr;
    QLabel *lblHeight = nullptr;
    QLabel *lblMinimum = nullptr;
    QLabel *lblHint = nullptr;
    QLabel *lblStatusStart = nullptr;

    friend class TestMainWindow;
};

// The one main window while it exists.
extern MainWindow *frmMerge;

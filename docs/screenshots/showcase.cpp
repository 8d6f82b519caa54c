// SPDX-License-Identifier: MIT
// Shows the program's common dialogs one after another and saves a picture of each, with
// the window manager's frame, into the folder given on the command line. make.sh runs it
// under a private X server.
#include <functional>
#include <vector>

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>
#include <QWindow>

#include "core/language.h"
#include "core/programvalues.h"
#include "core/settings.h"
#include "dialogs/progresswindow.h"
#include "dialogs/messagebox.h"
#include "dialogs/listwarningdialog.h"
#include "look/cursors.h"
#include "look/menustyle.h"
#include "look/pictures.h"
#include "platform/sounds.h"

namespace {

// One picture to take: the stem of the PNG file that shoot writes, and the builder that main's
// step timer runs.
struct Scene
{
    QString name;
    // Builds the windows and returns the ones whose frames make up the picture.
    std::function<std::vector<QWidget *>()> build;
};

// The output folder from the command line; each picture is saved here as name plus ".png".
QString g_folder;
// Windows a scene made through keep. QPointer reads as null once a window is gone, and deleting
// null does nothing, so closeAll can delete them all blindly.
std::vector<QPointer<QWidget>> g_open;

// Clears one scene before the next is built. The progress window is not in g_open and goes through
// closeProgress; every kept window is deleted.
void closeAll()
{
    if (g_progressWindow)
        closeProgress();
    for (const QPointer<QWidget> &w : g_open)
        delete w.data();
    g_open.clear();
}

// The window manager's frame around a window. Qt learns it late and not for every window,
// so the last margins seen stand in while a window's own are unknown.
QMargins frameOf(QWidget *w)
{
    // A guess of a 1-pixel edge and a 20-pixel caption, used until a real frame is measured. It is
    // static, so a frame learned from one window carries over to later windows and scenes.
    static QMargins known(1, 20, 1, 1);
    // Popups, such as an open menu, and frameless windows have no frame, so their own geometry is
    // the whole area.
    if (w->windowType() == Qt::Popup || w->windowFlags().testFlag(Qt::FramelessWindowHint))
        return {};
    const QRect frame = w->frameGeometry();
    const QRect client = w->geometry();
    // Each side is the gap between the frame and client rectangles. A frame (0,0)-(521,351) around
    // a client (1,20)-(520,350) gives 1, 20, 1, 1.
    const QMargins margins(client.left() - frame.left(), client.top() - frame.top(),
                           frame.right() - client.right(), frame.bottom() - client.bottom());
    // Margins are taken as learned only when a caption exists and the frame is wider than the
    // client; a frame equal to the client means it is not known yet.
    if (margins.top() > 0 && frame.width() > client.width())
        known = margins;
    return known;
}

// Grabs from the whole screen (window id 0) the smallest rectangle that covers every window with
// its frame, so an open menu and the main window under it land in one picture.
void shoot(const QString &name, const std::vector<QWidget *> &windows)
{
    // Starts null; uniting a null rectangle with another gives the other, so the first window sets
    // the area.
    QRect area;
    for (QWidget *w : windows)
        area = area.united(w->geometry().marginsAdded(frameOf(w)));
    const QPixmap picture = QGuiApplication::primaryScreen()->grabWindow(
        0, area.x(), area.y(), area.width(), area.height());
    picture.save(g_folder + QLatin1Char('/') + name + QStringLiteral(".png"));
}

// Registers a window for closeAll and hands it back, so a builder can keep and return it in one
// expression.
QWidget *keep(QWidget *w)
{
    g_open.emplace_back(w);
    return w;
}

std::vector<QWidget *> messageBox(const QString &text, std::uint8_t kind, int language)
{
    // The language goes into both the settings and the current value before the box is
    // constructed.
    g_settings.language = g_currentLanguage = static_cast<std::uint8_t>(language);
    auto *box = new MessageBox(text, kind, false, {});
    // Shown with show rather than run to completion, so the event loop and the step timer keep
    // going.
    box->show();
    return {keep(box)};
}

std::vector<QWidget *> warning(int language)
{
    g_settings.language = g_currentLanguage = static_cast<std::uint8_t>(language);
    g_settings.confirmDiscard = 1;
    // Language 0 gets the English texts; any other value gets the Russian ones.
    auto *dialog = language == 0
                       ? new ListWarningDialog(
                             {}, QStringLiteral("List is not empty!!!"),
                             QStringLiteral("Do you really want to close the program and “Exit” ?"))
                       : new ListWarningDialog(
                             {}, QStringLiteral("Список не пустой!!!"),
                             QStringLiteral("Вы действительно хотите удалить все элементы?"));
    dialog->show();
    return {keep(dialog)};
}

std::vector<QWidget *> progress(std::uint8_t kind)
{
    // The progress window is held by the progress module, not by g_open; closeAll closes it
    // through closeProgress.
    g_settings.language = g_currentLanguage = 0;
    // Loading opens with a total of 1234 and is stepped 640 times, so the bar stands a little past
    // half.
    if (kind == ProgressLoading) {
        openProgress({}, nullptr, kind, 1234, false);
        for (int i = 0; i < 640; ++i)
            stepProgress();
    } else {
        // Every other kind opens with a total of 100 and no steps.
        openProgress({}, nullptr, kind, 100, true);
    }
    return {g_progressWindow.data()};
}

std::vector<QWidget *> menu(bool languageMenu)
{
    g_settings.language = g_currentLanguage = 0;
    auto *window = new QMainWindow;
    keep(window);
    window->setWindowTitle(g_programTitle);
    // A fixed size and place, so both menu scenes grab the same area, clear of the screen corner.
    window->resize(520, 330);
    window->move(60, 60);
    auto *file = window->menuBar()->addMenu(QStringLiteral("&File"));
    auto *language = window->menuBar()->addMenu(QStringLiteral("&Language"));
    auto *edit = window->menuBar()->addMenu(QStringLiteral("&Edit"));
    auto *help = window->menuBar()->addMenu(QStringLiteral("&Help"));
    QAction *newList = file->addAction(imageMenu().icon(MenuImageNew), QStringLiteral("&New"));
    newList->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    file->addAction(imageMenu().icon(MenuImageOpen), QStringLiteral("&Open..."))
        ->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    QAction *view = file->addAction(imageMenu().icon(MenuImageView), QStringLiteral("&View"));
    view->setShortcut(QKeySequence(Qt::Key_F5));
    file->setDefaultAction(view);
    QAction *save = file->addAction(imageMenu().icon(MenuImageSave), QStringLiteral("&Save"));
    save->setEnabled(false);
    file->addSeparator();
    QAction *line = file->addAction(QStringLiteral("Show &grid lines"));
    line->setCheckable(true);
    line->setChecked(true);
    QAction *english =
        language->addAction(imageMenu().icon(MenuImageEnglish), QStringLiteral("&English"));
    english->setCheckable(true);
    english->setChecked(true);
    language->addAction(imageMenu().icon(MenuImageRussian), QStringLiteral("&Russian"))
        ->setCheckable(true);
    QMenu *recent = file->addMenu(QStringLiteral("&Recent lists"));
    recent->addAction(QStringLiteral("holiday-2026.qlt"));
    file->addSeparator();
    file->addAction(imageMenu().icon(MenuImageExit), QStringLiteral("E&xit"))
        ->setShortcut(QKeySequence(Qt::ALT | Qt::Key_F4));
    edit->addAction(imageMenu().icon(MenuImageDelete), QStringLiteral("&Delete"));
    help->addAction(imageMenu().icon(MenuImageAbout), QStringLiteral("&About Quiltora..."));
    rightJustifyMenuItem(window->menuBar(), help->menuAction(), true);
    sharedMenuRenderer()->hookMenu(window->menuBar());
    for (QMenu *m : {file, language, edit, help})
        createWindowMenuRenderer(window)->hookItemTree(m->menuAction());
    auto *label = new QLabel(QStringLiteral("Open the pictures to merge"), window);
    label->setAlignment(Qt::AlignCenter);
    QFont font(QStringLiteral("Times New Roman"));
    font.setPixelSize(30);
    font.setBold(true);
    font.setItalic(true);
    label->setFont(font);
    QPalette grey = label->palette();
    grey.setColor(QPalette::WindowText, QColor(0xC0, 0xC0, 0xC0));
    label->setPalette(grey);
    window->setCentralWidget(label);
    window->statusBar()->showMessage(QStringLiteral("Compose the merged picture and view it"));
    window->show();
    window->activateWindow();
    QMenu *shown = languageMenu ? language : file;
    // Waits 300 ms so the window is shown and placed before its menu opens. Item 1 is "Open..." in
    // the File menu and "Russian" in the Language menu.
    QTimer::singleShot(300, window, [window, shown, languageMenu] {
        // Opened through the bar, so the bar shows its item as open.
        window->menuBar()->setActiveAction(shown->menuAction());
        shown->setActiveAction(shown->actions().at(1));
    });
    // Returns the menu as well as the window, so shoot's area takes in the popup hanging below the
    // bar.
    return {window, shown};
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // Exactly one argument, the folder, is required; any other count exits with 2 before anything
    // is shown.
    if (argc != 2)
        return 2;
    g_folder = QString::fromLocal8Bit(argv[1]);
    g_programTitle = QStringLiteral("Quiltora");
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/quiltora.svg")));
    g_captionHeight = 22;
    g_edgeWidth = g_edgeHeight = 1;
    installCursors();
    menuModuleStartup();
    // Sounds go to a recorder that lives until exec returns; it is unset before it is destroyed.
    RecordingSounds silence;
    setSoundService(&silence);

    const QString exitText = QStringLiteral(
        "Are you sure do you want to close this application\r\n\t     and Exit from program?");
    std::vector<Scene> scenes = {
        {"message-0-information",
         [] {
             return messageBox(QStringLiteral("If you want to view other information:\r• select "
                                              "item\r• press right mouse button."),
                               0, 0);
         }},
        {"message-1-error",
         [] {
             return messageBox(
                 QStringLiteral("/home/anna/Pictures/harbour-at-dusk.jpg\rError loading"), 1, 0);
         }},
        {"message-1-error-ru",
         [] {
             return messageBox(
                 QStringLiteral("/home/anna/Pictures/harbour-at-dusk.jpg\rОшибка загрузки"), 1, 1);
         }},
        {"message-2-warning",
         [] {
             return messageBox(
                 QStringLiteral("The list holds pictures that are not saved.\rThrow them away?"), 2,
                 0);
         }},
        {"message-3-question",
         [] {
             return messageBox(QStringLiteral("Are you sure you want to abort this process?"), 3,
                               0);
         }},
        {"message-4-confirm", [exitText] { return messageBox(exitText, 4, 0); }},
        {"message-4-confirm-ru",
         [] {
             return messageBox(QStringLiteral("Вы действительно хотите закрыть это "
                                              "приложение\r\n\t        и выйти из программы?"),
                               4, 1);
         }},
        {"message-5-alert", [] { return messageBox(QStringLiteral("Out of memory"), 5, 0); }},
        {"message-6-question-stressed",
         [] { return messageBox(QStringLiteral("Replace the merged picture?"), 6, 0); }},
        {"message-7-warning-stressed",
         [] {
             return messageBox(QStringLiteral("The picture is larger than 30,000 pixels."), 7, 0);
         }},
        {"message-9-plain",
         [] { return messageBox(QStringLiteral("Continue with the next picture?"), 9, 1); }},
        {"progress-1-loading", [] { return progress(ProgressLoading); }},
        {"progress-8-waiting", [] { return progress(ProgressWaitingPlain); }},
        {"warning-en", [] { return warning(0); }},
        {"warning-ru", [] { return warning(1); }},
        {"menu", [] { return menu(false); }},
        {"menu-language", [] { return menu(true); }},
    };

    // next is the index of the scene to build; shown holds the windows of the scene built on the
    // previous firing.
    std::size_t next = 0;
    std::vector<QWidget *> shown;
    // Each firing shoots the previous scene, closes it, builds the next one and schedules itself
    // again. The last firing only shoots and quits, so the 17 scenes take 18 firings.
    std::function<void()> step = [&] {
        if (next > 0) {
            // Shooting has to come before closeAll, while the windows are still on screen.
            shoot(scenes[next - 1].name, shown);
        }
        closeAll();
        if (next == scenes.size()) {
            QApplication::quit();
            return;
        }
        shown = scenes[next].build();
        ++next;
        // Give the window manager time to frame and place, and the windows time to paint.
        QTimer::singleShot(1500, &app, step);
    };
    // The first firing comes once the event loop runs; next is 0 then, so nothing is shot.
    QTimer::singleShot(300, &app, step);
    const int result = QApplication::exec();
    // Cleared before silence goes out of scope, so the service never points at a destroyed
    // recorder.
    setSoundService(nullptr);
    return result;
}

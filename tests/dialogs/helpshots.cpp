// SPDX-License-Identifier: MIT
// Shows the About, description and keyboard shortcuts windows in both languages on a real X
// display and saves each, frame included, as <out>/<window>-<en|ru>.png.
#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QElapsedTimer>
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QScreen>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QTest>

#include "core/language.h"
#include "core/programvalues.h"
#include "core/settings.h"
#include "dialogs/aboutdialog.h"
#include "dialogs/descriptionwindow.h"
#include "dialogs/shortcutswindow.h"
#include "look/cursors.h"
#include "look/hoverlabel.h"

namespace {

// Waits for the window to be exposed, then grabs the screen area under its frame geometry rather
// than rendering the widget, so the window manager's title bar and borders land in the image. A
// window that never gets exposed only draws a warning and is still captured.
void save(QWidget *window, const QString &path)
{
    if (!QTest::qWaitForWindowExposed(window))
        qWarning("%s: the window was not shown", qPrintable(path));
    QTest::qWait(400); // the window manager's frame and the first paint settle
    const QRect frame = window->frameGeometry();
    const QPixmap shot =
        window->screen()->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height());
    shot.save(path);
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/quiltora.svg")));
    installCursors();
    // The output folder is the first argument, or the current folder if none is given; mkpath
    // creates any missing parents and does nothing if the folder exists.
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    QDir().mkpath(out);

    // The temporary folder lasts until main returns, so the description page and picture paths
    // below stay valid for every window in both languages.
    QTemporaryDir work;
    g_programTitle = QStringLiteral("Quiltora");
    g_workFolder = work.path() + u'/';
    g_descriptionPagePath = g_workFolder + g_programTitle + QStringLiteral(".html");
    g_descriptionPicturePath = g_workFolder + g_programTitle + QStringLiteral(".jpg");
    // The SVG icon is painted onto an opaque white 32x32 canvas because JPEG keeps no alpha. The
    // painter sits in its own block so it is destroyed, and its painting finished, before the
    // image is saved.
    QImage emblem(32, 32, QImage::Format_RGB32);
    emblem.fill(Qt::white);
    {
        QPainter painter(&emblem);
        QSvgRenderer(QStringLiteral(":/icons/quiltora.svg")).render(&painter);
    }
    emblem.save(g_descriptionPicturePath, "JPG", 90);

    const OwnerRect none;
    const char *suffix[2] = {"en", "ru"};
    const QString hints[2][3] = {{QStringLiteral("create new list"),
                                  QStringLiteral("browsing merged images"),
                                  QStringLiteral("graphing calculator")},
                                 {QStringLiteral("создать новый список"),
                                  QStringLiteral("просмотр объединённых изображений"),
                                  QStringLiteral("графический калькулятор")}};
    // Index 0 selects the "en" suffix and the English hints, and 1 selects "ru". The setting and
    // the current language are both set before any window of that pass is built.
    for (std::uint8_t language = 0; language < 2; ++language) {
        g_settings.language = g_currentLanguage = language;
        g_settings.stripedRows = 1;
        // For language 1 this gives "ru.png", so the About window is saved as <out>/about-ru.png.
        const QString tail = QString::fromLatin1(suffix[language]) + QStringLiteral(".png");

        AboutInputs inputs;
        inputs.version = QStringLiteral("1.3");
        inputs.year = QStringLiteral("2013");
        inputs.seconds = 3;
        {
            AboutDialog about(inputs);
            about.show();
            QElapsedTimer clock;
            clock.start();
            // Polls the entrance every 20 ms and gives up after 10 seconds, so an entrance that
            // never ends cannot hang the run.
            while (about.entranceRunning() && clock.elapsed() < 10000)
                QTest::qWait(20);
            QTest::qWait(700); // the clock measurement fills the last line
            // The hints are the only texts that follow the language here: show one.
            QCursor::setPos(0, 0);
            QTest::qWait(200);
            const QPoint link =
                about.m_copyrightLabel->mapToGlobal(about.m_copyrightLabel->rect().center());
            QCursor::setPos(link - QPoint(10, 0));
            QTest::qWait(300);
            QCursor::setPos(link);
            QTest::qWait(1500);
            save(&about, out + QStringLiteral("/about-") + tail);
            // Parks the cursor in the corner so it does not hover over the windows shown next.
            QCursor::setPos(0, 0);
        }
        {
            // Each window lives in its own block, so it is destroyed before the next one is shown.
            DescriptionWindow description(none);
            description.show();
            save(&description, out + QStringLiteral("/description-") + tail);
        }
        {
            ShortcutsWindow keys(none, hints[language][0], hints[language][1], hints[language][2]);
            keys.show();
            save(&keys, out + QStringLiteral("/keys-") + tail);
        }
    }
    // The event loop never runs. Problems only show up as warnings and the exit code is always 0.
    return 0;
}

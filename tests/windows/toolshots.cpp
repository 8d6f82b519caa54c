// SPDX-License-Identifier: MIT
// Shows the resize tool, the calculator and the options dialog in both languages on a real X
// display and saves each, frame included, as <out>/<window>-<en|ru>.png. The second argument
// is a picture for the resize tool.
#include <QApplication>
#include <QColorDialog>
#include <QAbstractItemView>
#include <QComboBox>
#include <QDir>
#include <QIcon>
#include <QLineEdit>
#include <QScreen>
#include <QTest>

#include "core/language.h"
#include "core/programvalues.h"
#include "core/settings.h"
#include "look/cursors.h"
#include "look/menustyle.h"
#include "windows/calculatorwindow.h"
#include "windows/resizetoolwindow.h"
#include "windows/optionsdialog.h"
#include "dialogs/shareddialogs.h"

namespace {

// Waits for the window to be exposed, but only warns if it never is, so one missing window does
// not stop the run. It then grabs the screen inside the window's frame geometry, widened by
// `extra`, and writes the grab to `path`. QPixmap::save picks the image format from the file
// suffix.
void save(QWidget *window, const QString &path, const QRect &extra = {})
{
    if (!QTest::qWaitForWindowExposed(window))
        qWarning("%s: the window was not shown", qPrintable(path));
    QTest::qWait(400); // the window manager's frame and the first paint settle
    // frameGeometry includes the window manager's title bar and border, which geometry() leaves
    // out. Uniting it with the default empty rectangle leaves it unchanged.
    const QRect frame = window->frameGeometry().united(extra);
    const QPixmap shot =
        window->screen()->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height());
    shot.save(path);
}

// Clears the field with select-all and Backspace, then types one key at a time. The edit's key
// filter and live conversion then run as they do for a user, which setText would not trigger.
void typeInto(QLineEdit *edit, const QString &text)
{
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, text);
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/quiltora.svg")));
    installCursors();
    menuModuleStartup();
    // The output folder comes from the first argument and defaults to the working directory.
    // Without a second argument `picture` stays empty, and only the resize tool's start state is
    // saved.
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    const QString picture = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
    // mkpath also creates any missing parent folders, so the saves below have somewhere to write.
    QDir().mkpath(out);
    g_programTitle = QStringLiteral("Quiltora");

    // This widget is never shown; it is placed at 200,150 with size 800 x 500. It owns the shared
    // dialogs and the resize tool.
    QWidget owner;
    owner.setGeometry(200, 150, 800, 500);
    SharedDialogs dialogs(&owner);
    // The owner's area for the windows that are built from an OwnerRect rather than from an owner
    // widget.
    const OwnerRect ownerRect{150, 200, 500, 800};
    // Indexed by the language number, so pass 0 writes the -en files and pass 1 writes the -ru
    // files.
    const char *suffix[2] = {"en", "ru"};

    // Each pass starts from default settings, so the second language's shots do not inherit what
    // the first pass changed. Both the stored language and the current language are set.
    for (std::uint8_t language = 0; language < 2; ++language) {
        g_settings = Settings();
        g_settings.language = language;
        g_currentLanguage = language;
        const QString tag = QString::fromLatin1(suffix[language]);

        {
            CalculatorWindow calc(ownerRect);
            calc.show();
            // The conversion only starts after onActivated, so it has to be called before typing.
            calc.onActivated();
            // A long result, shown whole in a smaller font.
            typeInto(calc.m_sizeEdit, QStringLiteral("3100000"));
            // Pixels to centimetres is the starting mode: 3100000 / 300 × 2.54 = 26,246.67 cm.
            typeInto(calc.m_dpiEdit, QStringLiteral("300"));
            save(&calc, out + QStringLiteral("/calculator-") + tag + QStringLiteral(".png"));
        }
        {
            // The English shot shows a gap of 6 and the Russian shot shows none, so the two
            // pictures show both states.
            g_settings.gap = language == 0 ? 6 : 0;
            g_settings.gapColor = 0x800000;
            OptionsDialog options(ownerRect, dialogs.colorDialog);
            options.show();
            options.onActivated();
            options.onToggleClicked(2);
            save(&options, out + QStringLiteral("/options-") + tag + QStringLiteral(".png"));
            // The colour list is only captured in English.
            if (language == 0) {
                options.m_colorCombo->showPopup();
                // The combo's list opens in a window of its own, outside the dialog's frame. Its
                // frame is therefore passed to save() as the extra area.
                QWidget *popup = options.m_colorCombo->view()->window();
                // Gives the popup time to open and paint before the grab.
                QTest::qWait(300);
                save(&options, out + QStringLiteral("/options-colours-en.png"),
                     popup->frameGeometry());
                options.m_colorCombo->hidePopup();
            }
        }
        {
            ResizeToolWindow tool(&owner, dialogs);
            tool.show();
            tool.onActivated();
            save(&tool, out + QStringLiteral("/resize-start-") + tag + QStringLiteral(".png"));
            // Without a picture argument, only the empty start state is saved.
            if (!picture.isEmpty()) {
                tool.openFile(picture);
                typeInto(tool.m_modifiedEdit, QStringLiteral("240"));
                tool.onGotoClicked();
                save(&tool, out + QStringLiteral("/resize-") + tag + QStringLiteral(".png"));
            }
        }
    }
    // Returns 0 even when save() has warned about a window that was not shown.
    return 0;
}

// SPDX-License-Identifier: MIT
#include <QAbstractFileIconProvider>
#include <QColorDialog>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QLineEdit>
#include <QFileInfo>
#include <QTest>

#include "core/filterlist.h"
#include "dialogs/shareddialogs.h"

namespace {
// findChildren searches the whole widget tree, so labels nested inside the dialog's layouts are
// collected too.
QStringList labelTexts(QWidget *w)
{
    QStringList texts;
    for (QLabel *l : w->findChildren<QLabel *>())
        texts << l->text();
    return texts;
}
} // namespace

class TestSharedDialogs : public QObject
{
    Q_OBJECT

private slots:
    void filterList()
    {
        // The text alternates descriptions and patterns separated by "|"; a pattern list is
        // separated by ";".
        const QString pairs = QStringLiteral("All Supported Files|*.gif;*.jpg;*.jpeg|"
                                             "Joint Photographic Experts Group   (*.jpg; *.jpeg)|"
                                             "*.jpg;*.jpeg|Bitmap Picture (*.bmp)|*.bmp");
        // Each pair becomes a single Qt filter string. Patterns are joined by spaces, a
        // description that already holds a pattern list in parentheses has it normalized, and runs
        // of spaces shrink to one.
        const QStringList filters = dialogFilterList(pairs);
        QCOMPARE(filters,
                 (QStringList{QStringLiteral("All Supported Files (*.gif *.jpg *.jpeg)"),
                              QStringLiteral("Joint Photographic Experts Group (*.jpg *.jpeg)"),
                              QStringLiteral("Bitmap Picture (*.bmp)")}));
        // The index is 1-based, so the third filter gives 3.
        QCOMPARE(filterIndexOf(filters, filters[2]), 3);
        // A filter that differs only in the number of spaces still matches.
        QCOMPARE(filterIndexOf(filters, QStringLiteral("Bitmap  Picture (*.bmp)")), 3);
        // An unknown filter gives 0.
        QCOMPARE(filterIndexOf(filters, QStringLiteral("other")), 0);
    }

    void fileDialogTexts_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("accept");
        QTest::addColumn<QString>("reject");
        QTest::addColumn<QString>("type");
        QTest::newRow("english") << 0 << "Open"
                                 << "Close"
                                 << "Files of type:";
        QTest::newRow("russian") << 1 << "Открыть"
                                 << "Закрыть"
                                 << "Тип файлов:";
    }
    void fileDialogTexts()
    {
        QFETCH(int, language);
        QFETCH(QString, accept);
        QFETCH(QString, reject);
        QFETCH(QString, type);
        QWidget owner;
        SharedDialogs dialogs(&owner);
        // The language byte selects the captions: 0 gives English and 1 gives Russian.
        applyOpenDialogTexts(dialogs.openDialog, std::uint8_t(language));
        QCOMPARE(dialogs.openDialog->labelText(QFileDialog::Accept), accept);
        QCOMPARE(dialogs.openDialog->labelText(QFileDialog::Reject), reject);
        QCOMPARE(dialogs.openDialog->labelText(QFileDialog::FileType), type);
        applySaveDialogTexts(dialogs.saveDialog, std::uint8_t(language));
        QCOMPARE(dialogs.saveDialog->labelText(QFileDialog::Accept),
                 language ? QStringLiteral("Сохранить...") : QStringLiteral("Save..."));
    }

    void colourDialogTextsSurviveLanguageChange()
    {
        QWidget owner;
        SharedDialogs dialogs(&owner);
        // Language 1 sets the Russian captions, including "Установить" on OK.
        applyColorDialogTexts(dialogs.colorDialog, 1);
        auto *box = dialogs.colorDialog->findChild<QDialogButtonBox *>();
        QVERIFY(box);
        QCOMPARE(box->button(QDialogButtonBox::Ok)->text(), QStringLiteral("Установить"));
        QVERIFY(labelTexts(dialogs.colorDialog).contains(QStringLiteral("Красный:")));

        QEvent change(QEvent::LanguageChange);
        // The check that follows requires the set captions to survive the LanguageChange event.
        // QTRY_COMPARE gives any deferred handling time to run.
        QCoreApplication::sendEvent(dialogs.colorDialog, &change);
        QTRY_COMPARE(box->button(QDialogButtonBox::Ok)->text(), QStringLiteral("Установить"));
        QVERIFY(labelTexts(dialogs.colorDialog).contains(QStringLiteral("Красный:")));

        // Calling again with language 0 switches the texts back to English.
        applyColorDialogTexts(dialogs.colorDialog, 0);
        QCOMPARE(box->button(QDialogButtonBox::Ok)->text(), QStringLiteral("Set"));
        QVERIFY(labelTexts(dialogs.colorDialog).contains(QStringLiteral("Red:")));
    }

    void previewShowsTheHighlightedPicture()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("wide.png"));
        // The 900 by 300 picture is three times as wide as it is high.
        QImage image(900, 300, QImage::Format_RGB32);
        image.fill(Qt::red);
        QVERIFY(image.save(path));
        QWidget owner;
        SharedDialogs dialogs(&owner);
        auto *preview = dialogs.openDialog->findChild<QLabel *>(QStringLiteral("picturePreview"));
        QVERIFY(preview);
        // Emitting currentChanged stands for the user highlighting the file in the dialog.
        emit dialogs.openDialog->currentChanged(path);
        // The preview is scaled to 180 by 60, keeping the 3:1 ratio.
        QCOMPARE(preview->pixmap().size(), QSize(180, 60));
        // A file that does not exist leaves the preview with no pixmap.
        emit dialogs.openDialog->currentChanged(dir.filePath(QStringLiteral("missing.png")));
        QVERIFY(preview->pixmap().isNull());
    }

    void clearedDialogOffersNoEarlierNames()
    {
        QTemporaryDir dir;
        for (const char *name : {"a.png", "b.png"})
            QVERIFY(
                QImage(4, 4, QImage::Format_RGB32).save(dir.filePath(QString::fromLatin1(name))));
        QWidget owner;
        SharedDialogs dialogs(&owner);
        QFileDialog *dialog = dialogs.openDialog;
        dialog->setFileMode(QFileDialog::ExistingFiles);
        dialog->setDirectory(dir.path());
        // Selecting a.png fills the dialog's file name edit, which is found below by its object
        // name.
        dialog->selectFile(QStringLiteral("a.png"));
        auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        QVERIFY(edit);
        QVERIFY(!edit->text().isEmpty());
        // After clearFileName, the edit is empty, and any selected entry left over is only a
        // directory.
        clearFileName(dialog);
        QVERIFY(edit->text().isEmpty());
        QVERIFY(dialog->selectedFiles().isEmpty() ||
                QFileInfo(dialog->selectedFiles().first()).isDir());
    }

    void fileTypesComeFromNamesNotContents()
    {
        // A picture under a name that says nothing: the type must not be read from inside
        // (a kernel file can block such a read forever).
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("noname.dat"));
        // The file holds PNG data under a .dat name.
        QVERIFY(QImage(4, 4, QImage::Format_RGB32).save(path, "PNG"));
        QWidget owner;
        SharedDialogs dialogs(&owner);
        for (QFileDialog *dialog : {dialogs.openDialog, dialogs.saveDialog}) {
            QVERIFY(dialog->iconProvider());
            const QString type = dialog->iconProvider()->type(QFileInfo(path));
            // The type must not mention PNG, so it cannot have been read from the file's contents.
            // On failure, QVERIFY2 prints the type that was reported.
            QVERIFY2(!type.contains(QStringLiteral("PNG")), qPrintable(type));
        }
    }
};

// QTEST_MAIN creates the application object that the dialogs need.
QTEST_MAIN(TestSharedDialogs)
#include "tst_shareddialogs.moc"

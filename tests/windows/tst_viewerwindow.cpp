// SPDX-License-Identifier: MIT
#include <memory>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "windows/formatoptionspanel.h"
#include "windows/savedialog.h"
#include "compose/saving.h"
#include "windows/targetsizedialog.h"
#include "windows/viewerwindow.h"
#include "core/language.h"
#include "core/progress.h"
#include "core/settings.h"
#include "dialogs/messagebox.h"
#include "imaging/bitmap.h"
#include "imaging/decode.h"
#include "look/hoverbutton.h"
#include "look/hovercheckbox.h"
#include "look/textfit.h"
#include "model/picturelist.h"
#include "dialogs/shareddialogs.h"

namespace {

// Plays the user on the shown save dialog instead of running it modally.
void whenSaveDialogShows(TSharedDialogs &, std::function<int(QFileDialog *)> f)
{
    SetSaveDialogRunner([f](QFileDialog *dialog) {
        dialog->show();
        QCoreApplication::processEvents();
        const int code = f(dialog);
        dialog->hide();
        SetSaveDialogRunner({});
        return code;
    });
}

// Types a name into the dialog's file name field, as the user would.
void typeName(QFileDialog *dialog, const QString &name)
{
    auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
    QVERIFY(edit);
    edit->setText(name);
}

// Plays a save dialog that is confirmed once with name typed in folder, then cancelled;
// runs counts the showings.
void confirmOnceThenCancel(const QString &folder, const QString &name, int &runs)
{
    SetSaveDialogRunner([&runs, folder, name](QFileDialog *dialog) {
        if (++runs > 1)
            return int(QDialog::Rejected);
        dialog->show();
        dialog->setDirectory(folder);
        // Queued filter events may still rewrite the suffix of a typed name: let them pass
        // first.
        QCoreApplication::processEvents();
        typeName(dialog, name);
        dialog->hide();
        return int(QDialog::Accepted);
    });
}

// Answers the next message box with Yes or Close once it shows (looking for it for up to
// five seconds, while the caller waits in the save); counts the boxes answered.
void answerNextMessage(bool yes, int &answered)
{
    auto poll = std::make_shared<std::function<void()>>();
    auto tries = std::make_shared<int>(250);
    *poll = [yes, &answered, poll, tries] {
        if (auto *box = qobject_cast<TfrmZolvMsg *>(QApplication::activeModalWidget())) {
            ++answered;
            (yes ? box->btnOk : box->btnClose)->click();
            return;
        }
        if (--*tries > 0)
            QTimer::singleShot(20, *poll);
    };
    QTimer::singleShot(20, *poll);
}

imaging::Bitmap bitmap(int width, int height)
{
    imaging::Bitmap b(width, height);
    b.fill(imaging::rgb(200, 30, 30));
    return b;
}

} // namespace

class TestViewer : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    std::unique_ptr<QWidget> m_owner;
    std::unique_ptr<TSharedDialogs> m_dialogs;
    std::unique_ptr<FormatOptionsPanel> m_params;

    QString picture(const char *name, int width, int height)
    {
        const QString path = m_dir.filePath(QString::fromLatin1(name));
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(QColor(10, 200, 90));
        image.save(path);
        return path;
    }

private slots:
    void initTestCase()
    {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        m_owner = std::make_unique<QWidget>();
        m_owner->resize(800, 600);
        m_dialogs = std::make_unique<TSharedDialogs>(m_owner.get());
        const QFont font = QApplication::font();
        m_dialogs->SaveFilter =
            BuildSaveFilter(7, [&font](const QString &t) { return MeasureTextWidth(t, font); });
        m_params = std::make_unique<FormatOptionsPanel>();
    }

    void init()
    {
        Settings = TSettings();
        CurrentLanguage = 0;
        SaveFilterIndex = 2;
        LastSavedPath.clear();
    }

    void viewerComposesOnFirstShowing()
    {
        TPictureList list;
        NoProgress none;
        QVERIFY(
            list.AddFiles({picture("a.png", 100, 50), picture("b.png", 2200, 1000)}, nullptr, none)
                .added);
        TargetSize = list.TargetSizeFor(mdHorizontal);
        ViewerWindow viewer(m_owner.get(), list, *m_dialogs);
        viewer.show();
        QTRY_VERIFY(!viewer.picture().isNull());
        QCOMPARE(viewer.picture().width(), 210);
        QCOMPARE(viewer.windowTitle(), QStringLiteral("View the merged image horizontally"));
        QCOMPARE(viewer.lbl_Width->text(), QStringLiteral("210"));
        QCOMPARE(viewer.lbl_Height->text(), QStringLiteral("50"));

        // A larger target size groups its digits.
        TargetSize = 1000;
        QVERIFY(viewer.Compose());
        QCOMPARE(viewer.lbl_Width->text(), QStringLiteral("4,200"));
        QCOMPARE(viewer.lbl_Height->text(), QStringLiteral("1,000"));
        viewer.reject();
        QVERIFY(!viewer.ViewerSaved());
    }

    void targetSizeDialog()
    {
        TargetSize = 120;
        Settings.Direction = mdVertical;
        TargetSizeDialog dialog(TOwnerRect{});
        dialog.show();
        QCOMPARE(dialog.lblResize->text(), QStringLiteral("Size of image horizontally in pixels"));
        QCOMPARE(dialog.edSize->text(), QStringLiteral("120"));
        QVERIFY(!dialog.btnOk->isEnabled());
        dialog.edSize->selectAll();
        QTest::keyClicks(dialog.edSize, QStringLiteral("-1")); // hyphen refused first
        QCOMPARE(dialog.edSize->text(), QStringLiteral("1"));
        QVERIFY(dialog.btnOk->isEnabled());
        QTest::keyClicks(dialog.edSize, QStringLiteral("2a"));
        QCOMPARE(dialog.edSize->text(), QStringLiteral("12a"));
        QVERIFY(!dialog.btnOk->isEnabled());
        dialog.edSize->setText(QStringLiteral("x10"));
        QVERIFY(dialog.btnOk->isEnabled());
        dialog.btnOk->click();
        QCOMPARE(TargetSize, 16);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
    }

    void targetSizeBackgroundClickCancels()
    {
        TargetSize = 50;
        TargetSizeDialog dialog(TOwnerRect{});
        dialog.show();
        // The caption and the still disabled OK are not background.
        QTest::mouseClick(dialog.lblResize, Qt::LeftButton);
        QVERIFY(!dialog.btnOk->isEnabled());
        QTest::mouseClick(dialog.btnOk, Qt::LeftButton);
        QVERIFY(dialog.isVisible());
        dialog.edSize->setText(QStringLiteral("60"));
        QTest::mouseClick(dialog.pnlWorkingPanel, Qt::LeftButton, {}, QPoint(2, 2));
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QCOMPARE(TargetSize, 50);
    }

    void saveForcesTheExtensionAndShowsParameters()
    {
        const QString typed = m_dir.filePath(QStringLiteral("photo.png"));
        bool paramsShownForJpeg = false;
        bool paramsHiddenForBmp = false;
        whenSaveDialogShows(*m_dialogs, [&](QFileDialog *dialog) -> int {
            paramsShownForJpeg = m_params->formatCode() == 2;
            const QStringList filters = dialog->nameFilters();
            dialog->selectNameFilter(filters[2]);
            emit dialog->filterSelected(filters[2]); // BMP
            paramsHiddenForBmp = !m_params->isVisible();
            dialog->selectNameFilter(filters[1]);
            emit dialog->filterSelected(filters[1]); // JPEG again
            dialog->setDirectory(m_dir.path());
            typeName(dialog, QStringLiteral("photo.png"));
            QCoreApplication::processEvents();
            return int(QDialog::Accepted);
        });
        QVERIFY(SavePicture(bitmap(30, 20), m_owner.get(), *m_dialogs));
        QVERIFY(paramsShownForJpeg);
        QVERIFY(paramsHiddenForBmp);
        QVERIFY(!m_params->isVisible());
        const QString written = m_dir.filePath(QStringLiteral("photo.jpg"));
        QCOMPARE(LastSavedPath, written);
        QCOMPARE(SaveFilterIndex, 2);
        QCOMPARE(imaging::decodeFile(written.toStdString()).width(), 30);
        QVERIFY(!QFile::exists(typed));
    }

    void cancelledSaveChangesNothing()
    {
        whenSaveDialogShows(*m_dialogs, [](QFileDialog *) { return int(QDialog::Rejected); });
        QVERIFY(!SavePicture(bitmap(5, 5), m_owner.get(), *m_dialogs));
        QCOMPARE(SaveFilterIndex, 2);
        QVERIFY(LastSavedPath.isEmpty());
    }

    void failedWriteIsReportedAndKeepsNothing()
    {
        // The file the extension rule picks is a folder: the write must fail.
        QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("blocked.png")));
        whenSaveDialogShows(*m_dialogs, [this](QFileDialog *dialog) -> int {
            const QStringList filters = dialog->nameFilters();
            dialog->selectNameFilter(filters[3]);
            emit dialog->filterSelected(filters[3]); // PNG
            dialog->setDirectory(m_dir.path());
            typeName(dialog, QStringLiteral("blocked.jpg"));
            QCoreApplication::processEvents();
            return int(QDialog::Accepted);
        });
        int messages = 0;
        std::function<void()> dismiss = [&messages, &dismiss] {
            QWidget *modal = QApplication::activeModalWidget();
            if (modal && !qobject_cast<QFileDialog *>(modal)) {
                ++messages;
                modal->close();
                return;
            }
            QTimer::singleShot(20, dismiss);
        };
        QTimer::singleShot(20, dismiss);
        const bool saved = SavePicture(bitmap(5, 5), m_owner.get(), *m_dialogs);
        QVERIFY2(!saved, qPrintable(LastSavedPath));
        QCOMPARE(messages, 1);
        QVERIFY(QFileInfo(m_dir.filePath(QStringLiteral("blocked.png"))).isDir());
        const QStringList leftovers =
            QDir(m_dir.path()).entryList({QStringLiteral("blocked*")}, QDir::AllEntries);
        QCOMPARE(leftovers, QStringList{QStringLiteral("blocked.png")});
    }

    void extensionOntoExistingFileAsksFirst_data()
    {
        QTest::addColumn<bool>("replace");
        QTest::newRow("declined: asked again, then cancelled") << false;
        QTest::newRow("confirmed: replaced") << true;
    }

    void extensionOntoExistingFileAsksFirst()
    {
        QFETCH(bool, replace);
        // kept.jpg exists; the user types kept.png with JPEG selected.
        const QString stem = replace ? QStringLiteral("replaced") : QStringLiteral("kept");
        const QString existing = m_dir.filePath(stem + QStringLiteral(".jpg"));
        QVERIFY(QImage(7, 7, QImage::Format_RGB32).save(existing, "JPEG"));
        int runs = 0;
        confirmOnceThenCancel(m_dir.path(), stem + QStringLiteral(".png"), runs);
        int questions = 0;
        answerNextMessage(replace, questions);
        const bool saved = SavePicture(bitmap(30, 20), m_owner.get(), *m_dialogs);
        SetSaveDialogRunner({});
        QCOMPARE(questions, 1);
        QCOMPARE(saved, replace);
        QCOMPARE(runs, replace ? 1 : 2);
        QCOMPARE(imaging::decodeFile(existing.toStdString()).width(), replace ? 30 : 7);
        QCOMPARE(LastSavedPath, replace ? existing : QString());
    }

    void missingFolderIsAskedAgain()
    {
        const QString missing = m_dir.filePath(QStringLiteral("missing/a.png"));
        int runs = 0;
        confirmOnceThenCancel(m_dir.path(), missing, runs);
        int messages = 0;
        answerNextMessage(false, messages);
        const bool saved = SavePicture(bitmap(4, 4), m_owner.get(), *m_dialogs);
        SetSaveDialogRunner({});
        QVERIFY(!saved);
        QCOMPARE(runs, 2);
        QCOMPARE(messages, 1);
        QVERIFY(LastSavedPath.isEmpty());
        QVERIFY(!QFileInfo::exists(QFileInfo(missing).absolutePath()));
    }

    void parametersStoreRules()
    {
        Settings.PNG_Level = 6;
        Settings.JPG_Quality = 100;
        m_params->ShowImageParams(4);
        QVERIFY(m_params->isVisible());
        QCOMPARE(m_params->lblTitle->text(), QStringLiteral("Portable Network Graphics"));
        QCOMPARE(m_params->cmbPng->currentIndex(), 6);
        QCOMPARE(m_params->rcbPng_Color->toolTip(), QStringLiteral(" click me to set “NO” "));
        m_params->cmbPng->setCurrentIndex(9);
        QCOMPARE(int(Settings.PNG_Level), 9);
        m_params->rcbPng_Color->setChecked(false);
        QCOMPARE(int(Settings.PNG_Color), 0);
        QCOMPARE(m_params->rcbPng_Color->toolTip(), QStringLiteral(" click me to set “YES” "));
        // The quality scroll bar stores at once, also while hidden.
        m_params->HideImageParams();
        m_params->scbJpg->setValue(0);
        QCOMPARE(int(Settings.JPG_Quality), 0);
        QCOMPARE(m_params->lblJpg->text(), QStringLiteral("0"));
        // Hidden and not activated: the level list does not store.
        m_params->cmbPng->setCurrentIndex(3);
        QCOMPARE(int(Settings.PNG_Level), 9);
        m_params->ShowImageParams(3); // BMP has no parameters
        QVERIFY(!m_params->isVisible());
    }
};

QTEST_MAIN(TestViewer)
#include "tst_viewerwindow.moc"

// SPDX-License-Identifier: MIT
#include <memory>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPixmap>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTextDocument>

#include "core/language.h"
#include "core/programvalues.h"
#include "core/settings.h"
#include "dialogs/descriptionpage.h"
#include "dialogs/descriptionwindow.h"
#include "look/hoverbutton.h"

namespace {
QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
} // namespace

class TestUDescription : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void pageWrittenShownAndRemoved_data();
    void pageWrittenShownAndRemoved();
    void olderFileReplaced();
    void openedTwiceLeavesNoFile();
    void emblemResolves();
    void sizeAndLimits();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestUDescription::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    ProgramTitle = QStringLiteral("Quiltora");
    // A path with characters that must be escaped in the page.
    WorkFolder = m_dir->path() + QStringLiteral("/work & \"co\"/");
    QVERIFY(QDir().mkpath(WorkFolder));
    DescriptionPagePath = WorkFolder + ProgramTitle + QStringLiteral(".html");
    DescriptionPicturePath = WorkFolder + ProgramTitle + QStringLiteral(".jpg");
    Settings.Language = CurrentLanguage = 0;
    BorderAllowance = 0;
}

void TestUDescription::pageWrittenShownAndRemoved_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("heading");
    QTest::addColumn<QString>("title");
    QTest::newRow("English, Close") << 0 << "button"
                                    << "Note"
                                    << "Brief description of program";
    QTest::newRow("English, Esc") << 0 << "esc"
                                  << "Bonus"
                                  << "Brief description of program";
    QTest::newRow("Russian, close box") << 1 << "close"
                                        << "Примечание"
                                        << "Краткое описание программы";
    QTest::newRow("Russian, Esc") << 1 << "esc"
                                  << "Бонус"
                                  << "Краткое описание программы";
}

void TestUDescription::pageWrittenShownAndRemoved()
{
    QFETCH(int, language);
    QFETCH(QString, how);
    QFETCH(QString, heading);
    QFETCH(QString, title);
    Settings.Language = CurrentLanguage = std::uint8_t(language);
    TfrmDesc window({});
    QCOMPARE(fileBytes(DescriptionPagePath),
             BuildDescriptionPage(DescriptionPicturePath, ProgramTitle, CurrentLanguage));
    QCOMPARE(window.windowTitle(), title);
    // Decoded as windows-1251: the Cyrillic headings read right, the title stays.
    const QString shown = window.WebBrowser->toPlainText();
    QVERIFY2(shown.contains(heading), qPrintable(shown));
    QVERIFY(shown.contains(QLatin1String("Quiltora")));

    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    if (how == QLatin1String("button"))
        QTest::mouseClick(window.btnClose, Qt::LeftButton);
    else if (how == QLatin1String("esc"))
        QTest::keyClick(&window, Qt::Key_Escape);
    else
        window.close();
    QTRY_VERIFY(!window.isVisible());
    QVERIFY(!QFile::exists(DescriptionPagePath));
}

void TestUDescription::olderFileReplaced()
{
    QFile old(DescriptionPagePath);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write(QByteArray(100000, 'x'));
    old.close();
    TfrmDesc window({});
    QCOMPARE(fileBytes(DescriptionPagePath),
             BuildDescriptionPage(DescriptionPicturePath, ProgramTitle, 0));
}

void TestUDescription::openedTwiceLeavesNoFile()
{
    for (int i = 0; i < 2; ++i) {
        {
            TfrmDesc window({});
            QVERIFY(QFile::exists(DescriptionPagePath));
        }
        QVERIFY(!QFile::exists(DescriptionPagePath));
    }
}

void TestUDescription::emblemResolves()
{
    QImage emblem(32, 32, QImage::Format_RGB32);
    emblem.fill(Qt::red);
    QVERIFY(emblem.save(DescriptionPicturePath, "JPG"));
    TfrmDesc window({});
    const QVariant image = window.WebBrowser->document()->resource(QTextDocument::ImageResource,
                                                                   QUrl(DescriptionPicturePath));
    QVERIFY(image.isValid());
    QSize size;
    if (image.typeId() == QMetaType::QPixmap)
        size = image.value<QPixmap>().size();
    else if (image.typeId() == QMetaType::QImage)
        size = image.value<QImage>().size();
    else
        size = QImage::fromData(image.toByteArray()).size();
    QCOMPARE(size, QSize(32, 32));
}

void TestUDescription::sizeAndLimits()
{
    BorderAllowance = 4;
    TfrmDesc window({});
    QCOMPARE(window.size(), QSize(484 + 4, 303 + 4));
    QCOMPARE(window.minimumSize(), QSize(123, 123));
    QCOMPARE(window.maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
}

QTEST_MAIN(TestUDescription)
#include "tst_descriptionwindow.moc"

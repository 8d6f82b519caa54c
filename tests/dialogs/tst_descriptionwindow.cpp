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
// Returns an empty array when the file can't be opened, so a missing page fails the byte
// comparison instead of passing quietly.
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
    // Replaced in each init, which deletes the previous test's temporary folder with everything in
    // it.
    std::unique_ptr<QTemporaryDir> m_dir;
};

// Runs before every test function. It resets the globals the window reads, so each test starts in
// a fresh folder with English text and no border allowance.
void TestUDescription::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    g_programTitle = QStringLiteral("Quiltora");
    // A path with characters that must be escaped in the page.
    g_workFolder = m_dir->path() + QStringLiteral("/work & \"co\"/");
    QVERIFY(QDir().mkpath(g_workFolder));
    // Both paths are the folder plus the title, giving …/Quiltora.html and …/Quiltora.jpg.
    g_descriptionPagePath = g_workFolder + g_programTitle + QStringLiteral(".html");
    g_descriptionPicturePath = g_workFolder + g_programTitle + QStringLiteral(".jpg");
    g_settings.language = g_currentLanguage = 0;
    g_borderAllowance = 0;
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

// Building the window writes the page, byte for byte equal to buildDescriptionPage for the current
// language. Each way of closing must hide the window and delete the file.
void TestUDescription::pageWrittenShownAndRemoved()
{
    QFETCH(int, language);
    QFETCH(QString, how);
    QFETCH(QString, heading);
    QFETCH(QString, title);
    g_settings.language = g_currentLanguage = std::uint8_t(language);
    DescriptionWindow window({});
    QCOMPARE(fileBytes(g_descriptionPagePath),
             buildDescriptionPage(g_descriptionPicturePath, g_programTitle, g_currentLanguage));
    QCOMPARE(window.windowTitle(), title);
    // Decoded as windows-1251: the Cyrillic headings read right, the title stays.
    const QString shown = window.m_browser->toPlainText();
    QVERIFY2(shown.contains(heading), qPrintable(shown));
    QVERIFY(shown.contains(QLatin1String("Quiltora")));

    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The row's "how" picks the closing route: the window's own Close button, the Esc key, or a
    // plain close() such as the title-bar close box sends.
    if (how == QLatin1String("button"))
        QTest::mouseClick(window.m_closeButton, Qt::LeftButton);
    else if (how == QLatin1String("esc"))
        QTest::keyClick(&window, Qt::Key_Escape);
    else
        window.close();
    // The window may hide only after the event is handled, so the check retries instead of testing
    // once.
    QTRY_VERIFY(!window.isVisible());
    QVERIFY(!QFile::exists(g_descriptionPagePath));
}

// The stale file holds 100000 bytes, far more than the page. Bytes left past the page's end would
// break the equality, so the old content must be replaced entirely.
void TestUDescription::olderFileReplaced()
{
    QFile old(g_descriptionPagePath);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write(QByteArray(100000, 'x'));
    old.close();
    DescriptionWindow window({});
    QCOMPARE(fileBytes(g_descriptionPagePath),
             buildDescriptionPage(g_descriptionPicturePath, g_programTitle, 0));
}

// The page exists only while a window lives and is deleted when it is destroyed. Two rounds show
// that a second window in the same folder writes and removes it again.
void TestUDescription::openedTwiceLeavesNoFile()
{
    for (int i = 0; i < 2; ++i) {
        {
            DescriptionWindow window({});
            QVERIFY(QFile::exists(g_descriptionPagePath));
        }
        QVERIFY(!QFile::exists(g_descriptionPagePath));
    }
}

// A 32 x 32 JPEG is saved at the picture path. The browser must then load the page's IMG source as
// a resource of that size.
void TestUDescription::emblemResolves()
{
    QImage emblem(32, 32, QImage::Format_RGB32);
    emblem.fill(Qt::red);
    QVERIFY(emblem.save(g_descriptionPicturePath, "JPG"));
    DescriptionWindow window({});
    const QVariant image = window.m_browser->document()->resource(QTextDocument::ImageResource,
                                                                  QUrl(g_descriptionPicturePath));
    QVERIFY(image.isValid());
    QSize size;
    // The document may hold the resource as a pixmap, an image or raw bytes, so each form is
    // turned into a size.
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
    g_borderAllowance = 4;
    DescriptionWindow window({});
    // The base size is 484 x 303, and g_borderAllowance is added to each axis. The window can be
    // enlarged without limit but not shrunk below 123 x 123.
    QCOMPARE(window.size(), QSize(484 + 4, 303 + 4));
    QCOMPARE(window.minimumSize(), QSize(123, 123));
    QCOMPARE(window.maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
}

QTEST_MAIN(TestUDescription)
#include "tst_descriptionwindow.moc"

// SPDX-License-Identifier: MIT
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

#include "model/startfiles.h"
#include "core/language.h"
#include "model/picturelist.h"

// Registers SkipReason with the meta-type system so it can be a data column in sortsOneName_data.
Q_DECLARE_METATYPE(SkipReason)

class TestStartFiles : public QObject
{
    Q_OBJECT

private:
    // One temporary folder is shared by every test slot; initTestCase creates the fixtures once,
    // and later tests add files to it.
    QTemporaryDir m_dir;

    QString path(const char *name) const { return m_dir.filePath(QString::fromLatin1(name)); }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QFile file(path("a.jpg"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(QDir(m_dir.path()).mkdir(QStringLiteral("folder")));
        // mkfifo makes a named pipe: it exists but is not a regular file, which gives the
        // NotRegularFile case.
        QVERIFY(::mkfifo(QFile::encodeName(path("pipe")).constData(), 0600) == 0);
        QVERIFY(QFile::link(path("a.jpg"), path("link.jpg")));
        // The link's target never exists, so the link is dangling and counts as Missing.
        QVERIFY(QFile::link(path("gone.jpg"), path("dangling.jpg")));
    }

    void sortsOneName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("opened");
        QTest::addColumn<SkipReason>("reason");
        // The reason column is only checked in rows where opened is false.
        QTest::newRow("regular file") << path("a.jpg") << true << SkipReason::Missing;
        QTest::newRow("link to a file") << path("link.jpg") << true << SkipReason::Missing;
        QTest::newRow("missing") << path("none.jpg") << false << SkipReason::Missing;
        QTest::newRow("dangling link") << path("dangling.jpg") << false << SkipReason::Missing;
        QTest::newRow("folder") << path("folder") << false << SkipReason::Folder;
        QTest::newRow("pipe") << path("pipe") << false << SkipReason::NotRegularFile;
        QTest::newRow("device") << "/dev/null" << false << SkipReason::NotRegularFile;
        // An empty name gives Missing rather than any other reason.
        QTest::newRow("empty name") << QString() << false << SkipReason::Missing;
    }
    void sortsOneName()
    {
        QFETCH(QString, name);
        QFETCH(bool, opened);
        QFETCH(SkipReason, reason);
        const StartFiles sorted = sortStartFiles({name});
        if (opened) {
            QCOMPARE(sorted.files, QStringList{name});
            QVERIFY(sorted.skipped.isEmpty());
        } else {
            QVERIFY(sorted.files.isEmpty());
            QCOMPARE(sorted.skipped.size(), 1);
            QCOMPARE(sorted.skipped.first().name, name);
            QCOMPARE(sorted.skipped.first().reason, reason);
        }
    }

    void projectsAreOpenedAsProjects_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("reason");
        QTest::newRow("english") << 0 << "another project; only the first one named is opened";
        QTest::newRow("russian") << 1 << "ещё один проект; открывается только первый указанный";
    }
    void projectsAreOpenedAsProjects()
    {
        QFETCH(int, language);
        QFETCH(QString, reason);
        g_currentLanguage = std::uint8_t(language);
        // The second name has an upper-case extension, and it is still taken as a project, so the
        // extension match ignores case.
        for (const char *name : {"first.quiltora", "second.QUILTORA"}) {
            QFile project(path(name));
            QVERIFY(project.open(QIODevice::WriteOnly));
        }
        const QStringList names = {path("a.jpg"), path("second.QUILTORA"), path("first.quiltora")};
        const StartFiles sorted = sortStartFiles(names);
        // The first project named is the project; a picture beside it joins its list.
        QCOMPARE(sorted.project, path("second.QUILTORA"));
        QCOMPARE(sorted.files, QStringList{path("a.jpg")});
        QCOMPARE(sorted.skipped.size(), 1);
        QCOMPARE(sorted.skipped.first().reason, SkipReason::SecondProject);
        // position is the index in the names given: first.quiltora was third, index 2.
        QCOMPARE(sorted.skipped.first().position, 2);
        QVERIFY(skippedNamesText(sorted.skipped)
                    .endsWith(path("first.quiltora") + QStringLiteral(" — ") + reason));
        g_currentLanguage = 0;
    }

    void keepsOrderAndMakesPathsAbsolute()
    {
        QFile other(path("b.png"));
        QVERIFY(other.open(QIODevice::WriteOnly));
        const QString saved = QDir::currentPath();
        // Relative names are resolved against the current folder when sortStartFiles runs.
        QDir::setCurrent(m_dir.path());
        const StartFiles sorted = sortStartFiles(
            {QStringLiteral("b.png"), QStringLiteral("folder"), QStringLiteral("a.jpg")});
        // The old current folder is restored at once, so later tests are not affected.
        QDir::setCurrent(saved);
        // Order is kept and paths are absolute; the folder is left out and goes to skipped.
        QCOMPARE(sorted.files, QStringList({path("b.png"), path("a.jpg")}));
        QCOMPARE(sorted.skipped.size(), 1);
    }

    void messageNamesEverySkippedName_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("folderWord");
        QTest::newRow("english") << 0 << "a folder";
        QTest::newRow("russian") << 1 << "папка";
    }
    void messageNamesEverySkippedName()
    {
        QFETCH(int, language);
        QFETCH(QString, folderWord);
        g_currentLanguage = static_cast<std::uint8_t>(language);
        const StartFiles sorted =
            sortStartFiles({path("folder"), path("none.jpg"), path("pipe"), path("a.jpg")});
        const QString text = skippedNamesText(sorted.skipped);
        g_currentLanguage = 0;
        // Lines are separated by carriage returns; the first line is a heading.
        const QStringList lines = text.split(u'\r');
        QCOMPARE(lines.size(), 4); // the heading and one line per name
        QVERIFY(lines[1].startsWith(path("folder")));
        QVERIFY(lines[1].endsWith(folderWord));
        QVERIFY(lines[2].startsWith(path("none.jpg")));
        QVERIFY(lines[3].startsWith(path("pipe")));
        // A name that opened is not mentioned in the message.
        QVERIFY(!text.contains(path("a.jpg")));
    }

    // Files the loader skipped join the names skipped before it, in the order given, each
    // with its reason in the user's language.
    void loadFailuresJoinInGivenOrder_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("reason");
        QTest::newRow("english") << 0 << "the file is cut short (truncated)";
        QTest::newRow("russian") << 1 << "файл обрезан (неполный)";
    }
    void loadFailuresJoinInGivenOrder()
    {
        QFETCH(int, language);
        QFETCH(QString, reason);
        const QStringList names = {path("a.jpg"), path("folder"), path("link.jpg")};
        const StartFiles sorted = sortStartFiles(names);
        // filePositions maps each opened file to its index among the given names: a.jpg is 0,
        // link.jpg is 2 because folder at index 1 was skipped.
        QCOMPARE(sorted.filePositions, QList<int>({0, 2}));
        const LoadFailure truncated{LoadFailureKind::Truncated,
                                    QStringLiteral("damaged PNG file: the file is truncated")};
        const QList<SkippedName> skipped =
            skippedInGivenOrder(sorted, names, {{1, sorted.files.at(1), truncated}});
        g_currentLanguage = static_cast<std::uint8_t>(language);
        const QString text = skippedNamesText(skipped);
        g_currentLanguage = 0;
        const QStringList lines = text.split(u'\r');
        QCOMPARE(lines.size(), 3);
        QVERIFY(lines[1].startsWith(path("folder")));
        // The line shows a reason built from the failure kind in the current language, not the
        // decoder's own message text.
        QCOMPARE(lines[2], path("link.jpg") + QStringLiteral(" — ") + reason);
    }
};

QTEST_APPLESS_MAIN(TestStartFiles)
#include "tst_startfiles.moc"

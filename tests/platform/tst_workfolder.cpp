// SPDX-License-Identifier: MIT
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

#include "platform/workfolder.h"

namespace {
// Creates or overwrites path as a one-byte file, so a test can plant contents that the work folder
// code must deal with.
void touch(const QString &path)
{
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write("x");
}
} // namespace

// Checks setUpWorkFolder, removeWorkFolder and defaultWorkFolder against real directories under a
// QTemporaryDir, which is deleted again when each test returns.
class TestWorkFolder : public QObject
{
    Q_OBJECT

private slots:
    void createdOwnerOnly()
    {
        QTemporaryDir base;
        // Neither a nor b exists yet and the path ends in a slash, so setUpWorkFolder must create
        // the missing parents and accept the trailing separator.
        const QString folder = base.filePath(QStringLiteral("a/b/quiltora-1/"));
        const WorkFolderResult result = setUpWorkFolder(folder);
        QVERIFY2(result.ok, qPrintable(result.error));
        struct stat st;
        QCOMPARE(stat(QFile::encodeName(folder).constData(), &st), 0);
        // Masking with 0777 drops the file type bits and keeps only the permission bits, which
        // must be read, write and search for the owner and nothing for group or others.
        QCOMPARE(int(st.st_mode & 0777), 0700);
    }

    void leftoverIsEmptied()
    {
        QTemporaryDir base;
        const QString folder = base.filePath(QStringLiteral("work"));
        // A leftover folder with nested directories and files, so setUpWorkFolder has to empty it
        // at every depth while keeping the folder itself.
        QVERIFY(QDir().mkpath(folder + QStringLiteral("/sub/deeper")));
        touch(folder + QStringLiteral("/Quiltora.html"));
        touch(folder + QStringLiteral("/sub/deeper/f"));
        QVERIFY(setUpWorkFolder(folder).ok);
        QVERIFY(QFileInfo(folder).isDir());
        // Hidden and System make dot files and dangling links count as entries, and NoDotAndDotDot
        // leaves out the two entries every directory has.
        QVERIFY(QDir(folder).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System |
                                     QDir::NoDotAndDotDot));
        removeWorkFolder(folder);
        QVERIFY(!QFileInfo::exists(folder));
    }

    // The work folder path is itself a symlink to another directory: setup has to refuse with a
    // message, and removal must neither empty the linked directory nor delete the link.
    void plantedLinkIsNotFollowed()
    {
        QTemporaryDir base;
        const QString victim = base.filePath(QStringLiteral("victim"));
        QVERIFY(QDir().mkpath(victim));
        touch(victim + QStringLiteral("/precious.txt"));
        const QString folder = base.filePath(QStringLiteral("work"));
        QVERIFY(QFile::link(victim, folder));

        const WorkFolderResult result = setUpWorkFolder(folder);
        QVERIFY(!result.ok);
        QVERIFY(!result.error.isEmpty());
        removeWorkFolder(folder);
        QVERIFY(QFileInfo::exists(victim + QStringLiteral("/precious.txt")));
        QVERIFY(QFileInfo(folder).isSymLink());
    }

    // A symlink inside the work folder has to be deleted as an entry when the folder is emptied;
    // following it would empty the directory it points to.
    void linkInsideIsRemovedNotFollowed()
    {
        QTemporaryDir base;
        const QString victim = base.filePath(QStringLiteral("victim"));
        QVERIFY(QDir().mkpath(victim));
        touch(victim + QStringLiteral("/precious.txt"));
        const QString folder = base.filePath(QStringLiteral("work"));
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(QFile::link(victim, folder + QStringLiteral("/link")));
        QVERIFY(setUpWorkFolder(folder).ok);
        QVERIFY(!QFileInfo(folder + QStringLiteral("/link")).isSymLink());
        QVERIFY(QFileInfo::exists(victim + QStringLiteral("/precious.txt")));
        removeWorkFolder(folder);
        QVERIFY(QFileInfo::exists(victim + QStringLiteral("/precious.txt")));
    }

    // A plain file at the folder path makes setup fail, and the file is left where it was.
    void plainFileInTheWay()
    {
        QTemporaryDir base;
        const QString folder = base.filePath(QStringLiteral("work"));
        touch(folder);
        QVERIFY(!setUpWorkFolder(folder).ok);
        QVERIFY(QFileInfo(folder).isFile());
    }

    // Only the prefix under the system temp path and the trailing slash are checked here, not what
    // follows the hyphen.
    void perUserName()
    {
        const QString name = defaultWorkFolder(QStringLiteral("quiltora"));
        QVERIFY(name.startsWith(QDir::tempPath() + QStringLiteral("/quiltora-")));
        QVERIFY(name.endsWith(u'/'));
    }
};

// Runs the tests without creating a QApplication, since none of them needs one.
QTEST_APPLESS_MAIN(TestWorkFolder)
#include "tst_workfolder.moc"

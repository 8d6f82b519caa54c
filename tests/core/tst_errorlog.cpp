// SPDX-License-Identifier: MIT
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

#include "core/errorlog.h"

class TestErrorLog : public QObject
{
    Q_OBJECT

private slots:
    // A record is four tab-separated fields: the name, a date and time ending in the time, the
    // address in upper-case hex padded to eight digits, and the message with a full stop, closed
    // by a carriage return and no line feed.
    void recordBytes()
    {
        const QDateTime when(QDate(2026, 3, 4), QTime(5, 6, 7));
        const QByteArray record = buildLogRecord(QStringLiteral("quiltora"), when, 0x4A2B3C,
                                                 QStringLiteral("Range check error"), QLocale::c());
        const QList<QByteArray> fields = record.split('\t');
        QCOMPARE(fields.size(), 4);
        QCOMPARE(fields[0], QByteArray("quiltora"));
        QVERIFY2(fields[1].endsWith(" 05:06:07"), fields[1].constData());
        QCOMPARE(fields[2], QByteArray("004A2B3C"));
        QCOMPARE(fields[3], QByteArray("Range check error.\r"));
        QVERIFY(!record.contains('\n'));
    }

    void messageField_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("field");
        QTest::newRow("full stop added") << "Range check error" << "Range check error.";
        QTest::newRow("full stop kept") << "Disk full." << "Disk full.";
        QTest::newRow("empty stays empty") << "" << "";
        // Longer messages are cut to 260 characters and get no full stop after the cut.
        QTest::newRow("cut at 260") << QString(300, u'x') << QString(260, u'x');
        QTest::newRow("cyrillic") << "Ошибка" << "Ошибка.";
    }
    void messageField()
    {
        QFETCH(QString, message);
        QFETCH(QString, field);
        QCOMPARE(logMessageField(message), field);
    }

    // An address wider than eight hex digits is printed whole, all twelve digits here.
    void longAddressIsNotCut()
    {
        const QByteArray record =
            buildLogRecord(QStringLiteral("q"), QDateTime::currentDateTime(),
                           std::uintptr_t(0x7FFF12345678ull), QStringLiteral("m"), QLocale::c());
        QCOMPARE(record.split('\t')[2], QByteArray("7FFF12345678"));
    }

    void appendsRecords()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("quiltora.log"));
        // Records go back to back; the carriage return inside each is the only separator.
        QVERIFY(appendLogRecord(path, "a\tb\tc\td.\r"));
        QVERIFY(appendLogRecord(path, "e\tf\tg\th.\r"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("a\tb\tc\td.\re\tf\tg\th.\r"));
    }

    void unwritableLogIsSkipped()
    {
        QTemporaryDir dir;
        // A folder where the log file should be: no file can be opened there, even as root.
        const QString path = dir.filePath(QStringLiteral("quiltora.log"));
        QVERIFY(QDir().mkpath(path));
        QVERIFY(!appendLogRecord(path, "x\r"));
        // A missing parent folder is not created; the append reports failure.
        QVERIFY(!appendLogRecord(dir.filePath(QStringLiteral("missing/quiltora.log")), "x\r"));
    }
};

QTEST_APPLESS_MAIN(TestErrorLog)
#include "tst_errorlog.moc"

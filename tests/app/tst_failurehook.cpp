// SPDX-License-Identifier: MIT
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <stdexcept>

#include "app/application.h"
#include "core/errors.h"
#include "core/programvalues.h"

namespace {

// Collects each text the reporter would show, so the test can read the reports instead of seeing a
// window.
class RecordingHook : public FailureReporter
{
public:
    QStringList shown;

protected:
    void showFailure(const QString &text) override { shown << text; }
};

// It lives in the anonymous namespace, so its type name in the report reads (anonymous
// namespace)::DiskFull.
class DiskFull : public QuiltoraError
{
public:
    using QuiltoraError::QuiltoraError;
};

// Throws from its event handler, as a failing command would.
class Thrower : public QObject
{
public:
    int kind = 0;

protected:
    bool event(QEvent *e) override
    {
        if (e->type() != QEvent::User)
            return QObject::event(e);
        // Kind 0 throws a QuiltoraError subclass, kind 1 a standard exception, and any other kind
        // a plain int.
        if (kind == 0)
            throw DiskFull("No space left on device");
        if (kind == 1)
            throw std::out_of_range("Range check error");
        throw 42;
    }
};

} // namespace

class TestFailureHook : public QObject
{
    Q_OBJECT

private slots:
    void failuresAreLoggedReportedAndSurvived()
    {
        QTemporaryDir dir;
        g_logFilePath = dir.filePath(QStringLiteral("quiltora.log"));
        RecordingHook hook;
        auto *app = static_cast<QuiltoraApplication *>(QCoreApplication::instance());
        // The cast holds because main creates a QuiltoraApplication before the tests run.
        app->installFailureHook(&hook);

        Thrower thrower;
        for (int kind : {0, 1, 2}) {
            thrower.kind = kind;
            QCoreApplication::postEvent(&thrower, new QEvent(QEvent::User));
            // Each posted event is delivered here, so each throw leaves an event handler inside
            // the application's dispatch.
            QCoreApplication::processEvents();
        }
        // The event loop goes on after the failures.
        bool ran = false;
        QTimer::singleShot(0, [&ran] { ran = true; });
        QTRY_VERIFY(ran);
        // The hook is removed before it goes out of scope.
        app->installFailureHook(nullptr);

        QCOMPARE(hook.shown.size(), 3);
        QVERIFY(hook.shown[0].startsWith(QStringLiteral("Exception condition: ") +
                                         QStringLiteral("(anonymous namespace)::DiskFull\r\n\r\n")));
        QVERIFY(hook.shown[0].contains(QStringLiteral("Please call me up: ")));
        QVERIFY(hook.shown[1].startsWith(QStringLiteral("Exception condition: std::out_of_range")));
        QVERIFY(hook.shown[2].startsWith(QStringLiteral("Exception condition: int")));

        QFile log(g_logFilePath);
        QVERIFY(log.open(QIODevice::ReadOnly));
        const QList<QByteArray> records = log.readAll().split('\r');
        QCOMPARE(records.size(), 4); // three records, each ended by a carriage return
        QVERIFY(records[3].isEmpty());
        QVERIFY(records[0].endsWith("\tNo space left on device."));
        QVERIFY(records[0].split('\t')[2] != "00000000"); // our own failures know their address
        // Fields are tab-separated with the address third; a standard exception's message gets a
        // full stop, and the int leaves its message empty.
        QVERIFY(records[1].endsWith("\t00000000\tRange check error."));
        QVERIFY(records[2].endsWith("\t00000000\t"));
    }

    void unwritableLogStillReports()
    {
        QTemporaryDir dir;
        // Opening a folder as a file fails, yet the failure must still reach showFailure.
        g_logFilePath = dir.path(); // a folder: the log cannot be opened
        RecordingHook hook;
        // Called directly with address 0, without any exception or event loop.
        hook.applicationException(QStringLiteral("EInOutError"), QStringLiteral("m"), 0);
        QCOMPARE(hook.shown.size(), 1);
    }
};

int main(int argc, char **argv)
{
    QuiltoraApplication app(argc, argv);
    TestFailureHook test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_failurehook.moc"

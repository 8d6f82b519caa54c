// SPDX-License-Identifier: MIT
#include <csignal>

#include <QCoreApplication>
#include <QTest>

#include <unistd.h>

#include "platform/terminationrequests.h"

class TestTerminationRequests : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The watch is installed once, before any data row sends a signal; each request only bumps
        // the counter.
        watchTerminationRequests(this, [this] { ++m_requests; });
    }

    void signalBecomesACloseRequest_data()
    {
        QTest::addColumn<int>("signal");
        QTest::newRow("SIGTERM") << int(SIGTERM);
        QTest::newRow("SIGINT") << int(SIGINT);
        QTest::newRow("SIGHUP, as at a logout") << int(SIGHUP);
    }
    void signalBecomesACloseRequest()
    {
        QFETCH(int, signal);
        const int before = m_requests;
        // Without the watch the signal would end the test program here.
        QCOMPARE(::kill(::getpid(), signal), 0);
        // The request can arrive after kill returns, so QTRY_COMPARE processes events until the
        // count rises or times out.
        QTRY_COMPARE(m_requests, before + 1);
    }

private:
    int m_requests = 0;
};

// The application object created here provides the event loop the request is delivered through.
QTEST_GUILESS_MAIN(TestTerminationRequests)
#include "tst_terminationrequests.moc"

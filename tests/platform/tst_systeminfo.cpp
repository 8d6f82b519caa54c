// SPDX-License-Identifier: MIT
#include <QTest>

#include "platform/systeminfo.h"

// The facts come from this machine, so only their shape is checked.
class TestSystemInfo : public QObject
{
    Q_OBJECT

private slots:
    void readsThisMachine()
    {
        const SystemFacts facts = readSystemFacts();
        QVERIFY(facts.processorCount >= 1);
        QVERIFY(facts.major > 0); // the kernel release
    }
};

QTEST_APPLESS_MAIN(TestSystemInfo)
#include "tst_systeminfo.moc"

// SPDX-License-Identifier: MIT
#include <QElapsedTimer>
#include <QFile>
#include <QTest>

#include "dialogs/messagebox.h"
#include "platform/sounds.h"

namespace {
// All fields stay zero until readWave finds the matching chunk, so a zero means the chunk was
// missing.
struct WaveFormat
{
    int format = 0;
    int channels = 0;
    int rate = 0;
    int bits = 0;
    int samples = 0;
};

// Reads four bytes starting at at as a little-endian number. For example, 44 AC 00 00 gives
// 0xAC44, which is 44100.
quint32 le32(const QByteArray &b, qsizetype at)
{
    return quint32(quint8(b[at])) | quint32(quint8(b[at + 1])) << 8 |
           quint32(quint8(b[at + 2])) << 16 | quint32(quint8(b[at + 3])) << 24;
}

// Walks the RIFF chunks of a wave file for "fmt " and "data".
WaveFormat readWave(const QByteArray &b)
{
    WaveFormat w;
    // Anything that is not RIFF/WAVE comes back all zero, which then fails the PCM check.
    if (b.size() < 12 || !b.startsWith("RIFF") || b.mid(8, 4) != "WAVE")
        return w;
    qsizetype at = 12;
    // Each chunk starts with an 8-byte header: a 4-byte tag followed by a 4-byte length.
    while (at + 8 <= b.size()) {
        const QByteArray tag = b.mid(at, 4);
        const qsizetype length = le32(b, at + 4);
        if (tag == "fmt " && length >= 16) {
            // The fmt layout: format tag at +8 (two bytes), channel count at +10 (low byte only),
            // rate at +12 and bits per sample at +22.
            w.format = quint8(b[at + 8]) | quint8(b[at + 9]) << 8;
            w.channels = quint8(b[at + 10]);
            w.rate = int(le32(b, at + 12));
            w.bits = quint8(b[at + 22]);
        } else if (tag == "data" && w.channels > 0 && w.bits > 0) {
            // Counts frames as bytes divided by bytes per frame. For example, 10,000 bytes of mono
            // 8-bit audio gives 10,000 samples.
            w.samples = int(length / (w.channels * w.bits / 8));
        }
        // Chunks are padded to an even length. A length of 15 moves on by 8 + 15 + 1 = 24 bytes.
        at += 8 + length + (length % 2);
    }
    return w;
}
} // namespace

class TestSounds : public QObject
{
    Q_OBJECT

private slots:
    void waveData_data();
    void waveData();
    void missingResourceIsRefused();
    void beepCodesReachTheService();
};

void TestSounds::waveData_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("rate");
    QTest::addColumn<int>("minSamples");
    QTest::addColumn<int>("maxSamples");
    // The error sound: about 0.45 s at 22,050 per second; the About chime about 2 s at 7,000.
    QTest::newRow("mistake") << "mistake" << 22050 << 9000 << 11000;
    QTest::newRow("about") << "about" << 7000 << 12600 << 15400;
    // For these four sounds, only the rate and a loose length of 1,000 samples up to one second
    // are checked.
    QTest::newRow("information") << "information" << 22050 << 1000 << 22050;
    QTest::newRow("warning") << "warning" << 22050 << 1000 << 22050;
    QTest::newRow("error") << "error" << 22050 << 1000 << 22050;
    QTest::newRow("beep") << "beep" << 22050 << 1000 << 22050;
}

void TestSounds::waveData()
{
    QFETCH(QString, name);
    QFETCH(int, rate);
    QFETCH(int, minSamples);
    QFETCH(int, maxSamples);
    // The ":/" prefix reads the sound from Qt's compiled-in resources, not from disk.
    QFile file(QStringLiteral(":/sounds/") + name + QStringLiteral(".wav"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const WaveFormat w = readWave(file.readAll());
    QCOMPARE(w.format, 1); // PCM
    QCOMPARE(w.channels, 1);
    QCOMPARE(w.bits, 8);
    QCOMPARE(w.rate, rate);
    QVERIFY2(w.samples >= minSamples && w.samples <= maxSamples,
             qPrintable(QString::number(w.samples)));
}

void TestSounds::missingResourceIsRefused()
{
    // The real service: a missing name fails at once, without touching the sound device.
    QElapsedTimer clock;
    clock.start();
    QVERIFY(!playSoundResource(QStringLiteral("NoSuchSound")));
    // A one-second bound that a failed lookup should easily meet.
    QVERIFY(clock.elapsed() < 1000);
}

void TestSounds::beepCodesReachTheService()
{
    // RecordingSounds logs each request as a string in played, and setSoundService sends
    // systemBeep and playSoundResource to it.
    RecordingSounds fake;
    setSoundService(&fake);
    systemBeep(3);
    QVERIFY(playSoundResource(QStringLiteral("mistake")));
    // The fake refuses an unknown name, yet the expected list shows that it still logs the
    // request.
    QVERIFY(!playSoundResource(QStringLiteral("Missing")));
    setSoundService(nullptr);
    QCOMPARE(fake.played,
             (QStringList{QStringLiteral("system 3"), QStringLiteral("resource mistake"),
                          QStringLiteral("resource Missing")}));
}

QTEST_MAIN(TestSounds)
#include "tst_sounds.moc"

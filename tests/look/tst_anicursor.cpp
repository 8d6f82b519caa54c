// SPDX-License-Identifier: MIT
#include <QFile>
#include <QTest>

#include "look/anicursor.h"

using Bytes = std::vector<std::uint8_t>;
// Registers the raw byte vector with the meta-type system, so damaged_data can put whole files
// into QTest rows and damaged can QFETCH them.
Q_DECLARE_METATYPE(Bytes)

namespace {

// Builds a 32 x 32 frame filled with one ARGB value and the given hot spot. Pixel 0 is cleared, so
// round trips also show that a fully transparent pixel survives.
CursorFrame solidFrame(std::uint32_t argb, int hotX, int hotY)
{
    CursorFrame f;
    f.width = f.height = 32;
    f.hotX = hotX;
    f.hotY = hotY;
    f.pixels.assign(32 * 32, argb);
    f.pixels[0] = 0; // one transparent corner
    return f;
}

// Builds three frames that share hot spot (4, 9) and play as 0, 1, 2, 1 at five jiffies each. That
// order is not plain frame order, so a writer has to keep the sequence, unlike the case in
// inOrderWritesNoSequence.
AnimatedCursor threeFrames()
{
    AnimatedCursor c;
    c.frames = {solidFrame(0xFFFF0000, 4, 9), solidFrame(0xFF00FF00, 4, 9),
                solidFrame(0xFF0000FF, 4, 9)};
    c.sequence = {0, 1, 2, 1};
    c.jiffies = {5, 5, 5, 5};
    return c;
}

// Returns the offset of the first place where the four bytes of tag appear, or b.size() when none
// does. The tests use it to find chunk tags in written data, and tag needs at least four chars.
std::size_t find(const Bytes &b, const char *tag)
{
    for (std::size_t i = 0; i + 4 <= b.size(); ++i)
        if (std::equal(tag, tag + 4, b.begin() + static_cast<std::ptrdiff_t>(i)))
            return i;
    return b.size();
}

// Stores v little-endian over the four bytes starting at at, so 0x7FFFFFFF written at 4 gives FF
// FF FF 7F. The caller keeps at + 4 within b.
void put32(Bytes &b, std::size_t at, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (8 * i));
}

// One cursor file holding each frame as a picture of its own size, in the given order.
Bytes cursorFileOf(const std::vector<CursorFrame> &frames)
{
    Bytes header = {0, 0, 2, 0, std::uint8_t(frames.size()), 0};
    Bytes pictures;
    // Pictures start after the 6-byte header and one 16-byte entry per frame, so with two frames
    // the first picture lands at 6 + 32 = 38.
    std::size_t offset = 6 + 16 * frames.size();
    for (const CursorFrame &frame : frames) {
        const Bytes one = writeCursorFile(frame);
        // Each single-frame file is a 6-byte header, one 16-byte entry, then its picture. The
        // entry is copied, and its offset field at byte 12 is pointed at where the picture will
        // sit in the combined file.
        Bytes entry(one.begin() + 6, one.begin() + 22);
        put32(entry, 12, std::uint32_t(offset + pictures.size()));
        header.insert(header.end(), entry.begin(), entry.end());
        // The picture is appended only after its offset was taken from pictures.size(), so each
        // offset counts just the pictures stored before it.
        pictures.insert(pictures.end(), one.begin() + 22, one.end());
    }
    header.insert(header.end(), pictures.begin(), pictures.end());
    return header;
}

Bytes readFile(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray a = f.readAll();
    return Bytes(a.begin(), a.end());
}

} // namespace

class TestAniCursor : public QObject
{
    Q_OBJECT

private slots:
    void roundTrip();
    void inOrderWritesNoSequence();
    void damaged_data();
    void damaged();
    void everyTruncationIsRefused();
    void largerPictureChosen_data();
    void largerPictureChosen();
    void programCursors_data();
    void programCursors();
};

void TestAniCursor::roundTrip()
{
    const AnimatedCursor c = parseAnimatedCursor(writeAnimatedCursor(threeFrames()));
    QCOMPARE(c.frames.size(), std::size_t(3));
    QCOMPARE(c.sequence, (std::vector<int>{0, 1, 2, 1}));
    QCOMPARE(c.jiffies, (std::vector<int>{5, 5, 5, 5}));
    QCOMPARE(c.frames[1].hotX, 4);
    QCOMPARE(c.frames[1].hotY, 9);
    QCOMPARE(c.frames[1].pixels[5], 0xFF00FF00u);
    QCOMPARE(c.frames[2].pixels[0], 0u);
    // Rows come back top to bottom.
    AnimatedCursor tall = threeFrames();
    // Row 31 is the last row, so a frame whose rows came back flipped would not hold the marked
    // value at this index.
    tall.frames[0].pixels[31 * 32 + 3] = 0xFF123456;
    QCOMPARE(parseAnimatedCursor(writeAnimatedCursor(tall)).frames[0].pixels[31 * 32 + 3],
             0xFF123456u);
}

void TestAniCursor::largerPictureChosen_data()
{
    // Each row gives the wished side, then the side and hot spot x expected of the picture picked
    // from a file holding a 32 and a 64 picture. A wish of 0 takes the first one stored.
    QTest::addColumn<int>("wantedSide");
    QTest::addColumn<int>("side");
    QTest::addColumn<int>("hotX");
    QTest::newRow("no wish takes the first") << 0 << 32 << 4;
    QTest::newRow("1:1") << 32 << 32 << 4;
    QTest::newRow("scale 1.5 takes the next larger") << 48 << 64 << 8;
    QTest::newRow("scale 2") << 64 << 64 << 8;
    QTest::newRow("scale 3 takes the largest there is") << 96 << 64 << 8;
}

void TestAniCursor::largerPictureChosen()
{
    QFETCH(int, wantedSide);
    QFETCH(int, side);
    QFETCH(int, hotX);
    // The large picture's hot spot (8, 18) is twice the small one's, so hotX alone shows which
    // picture was picked.
    CursorFrame large = solidFrame(0xFF0000FF, 8, 18);
    large.width = large.height = 64;
    large.pixels.assign(64 * 64, 0xFF0000FF);
    const Bytes file = cursorFileOf({solidFrame(0xFFFF0000, 4, 9), large});
    const CursorFrame frame = parseCursorFile(file, wantedSide);
    QCOMPARE(frame.width, side);
    QCOMPARE(frame.height, side);
    QCOMPARE(frame.hotX, hotX);
    // Index 40 is away from the cleared corner, so it holds the fill colour: blue from the 64
    // picture, red from the 32 one.
    QCOMPARE(frame.pixels[40], side == 64 ? 0xFF0000FFu : 0xFFFF0000u);
}

void TestAniCursor::inOrderWritesNoSequence()
{
    AnimatedCursor c = threeFrames();
    c.sequence.clear();
    c.jiffies = {14, 14, 40};
    const Bytes bytes = writeAnimatedCursor(c);
    // With the sequence cleared, the writer leaves out the seq chunk altogether, so find must
    // return the size. Parsing then fills in plain order 0, 1, 2 and keeps one rate per frame.
    QCOMPARE(find(bytes, "seq "), bytes.size());
    const AnimatedCursor back = parseAnimatedCursor(bytes);
    QCOMPARE(back.sequence, (std::vector<int>{0, 1, 2}));
    QCOMPARE(back.jiffies, (std::vector<int>{14, 14, 40}));
}

void TestAniCursor::damaged_data()
{
    QTest::addColumn<Bytes>("data");
    // Each row starts from a good file and breaks one field. Offsets such as anih + 8 skip a
    // chunk's four-byte tag and four-byte size to reach its data.
    const Bytes good = writeAnimatedCursor(threeFrames());
    const std::size_t anih = find(good, "anih");
    const std::size_t seq = find(good, "seq ");
    const std::size_t icon = find(good, "icon");

    QTest::newRow("empty") << Bytes{};
    Bytes b = good;
    b[8] = 'X';
    QTest::newRow("not ACON") << b;
    b = good;
    put32(b, 4, 0x7FFFFFFF);
    QTest::newRow("RIFF size past the end") << b;
    b = good;
    put32(b, anih + 4, 0xFFFFFFF0);
    QTest::newRow("chunk size past the end") << b;
    b = good;
    b[anih] = 'x';
    QTest::newRow("anih missing") << b;
    b = good;
    put32(b, anih + 8 + 4, 4);
    QTest::newRow("more frames announced than stored") << b;
    b = good;
    put32(b, anih + 8 + 4, 0);
    QTest::newRow("zero frames") << b;
    b = good;
    // seq + 8 + 4 is the second sequence entry; 7 names a frame that the three-frame file lacks.
    put32(b, seq + 8 + 4, 7);
    QTest::newRow("sequence names a missing frame") << b;
    b = good;
    // Within icon chunk data, offset 10 is the first entry's hot spot x and 14 its picture length,
    // both inside the 16-byte entry after the 6-byte directory. Offset 22 reaches the picture's
    // own header, with width at 4, height at 8 and bit depth at 14.
    put32(b, icon + 8 + 14, 0x10000);
    QTest::newRow("icon picture length past its chunk") << b;
    b = good;
    put32(b, icon + 8 + 22 + 4, 100000);
    QTest::newRow("picture width absurd") << b;
    b = good;
    // Cursor pictures store twice their visible height, so an odd value cannot be split into two
    // halves.
    put32(b, icon + 8 + 22 + 8, 33);
    QTest::newRow("odd doubled height") << b;
    b = good;
    b[icon + 8 + 22 + 14] = 7;
    QTest::newRow("unknown colour depth") << b;
    b = good;
    b[icon + 8 + 10] = 40; // hot spot x beyond 32
    QTest::newRow("hot spot outside the picture") << b;
}

void TestAniCursor::damaged()
{
    QFETCH(Bytes, data);
    QVERIFY_THROWS_EXCEPTION(CursorFormatError, parseAnimatedCursor(data));
}

void TestAniCursor::everyTruncationIsRefused()
{
    const Bytes good = writeAnimatedCursor(threeFrames());
    // Cuts at 0, 97, 194 and on, so the lengths fall at varied places in headers and pictures.
    // Each shorter copy must be refused with CursorFormatError.
    for (std::size_t n = 0; n < good.size(); n += 97) {
        const Bytes cut(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(n));
        QVERIFY_THROWS_EXCEPTION(CursorFormatError, parseAnimatedCursor(cut));
    }
}

void TestAniCursor::programCursors_data()
{
    // Each row names a cursor file shipped with the program, with its frame count, play order,
    // per-step jiffies and the hot spot that every frame must share.
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("frames");
    QTest::addColumn<std::vector<int>>("sequence");
    QTest::addColumn<std::vector<int>>("jiffies");
    QTest::addColumn<int>("hotX");
    QTest::addColumn<int>("hotY");
    QTest::newRow("wait") << "wait.ani" << 15
                          << std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}
                          << std::vector<int>{14, 14, 14, 14, 14, 14, 14, 14,
                                              14, 14, 14, 40, 5,  5,  5}
                          << 16 << 15;
    QTest::newRow("size NS") << "resizevertical.ani" << 3 << std::vector<int>{0, 1, 2, 1}
                             << std::vector<int>{5, 5, 5, 5} << 4 << 9;
    QTest::newRow("size WE") << "resizehorizontal.ani" << 3 << std::vector<int>{0, 1, 2, 1}
                             << std::vector<int>{5, 5, 5, 5} << 9 << 4;
    QTest::newRow("move") << "move.ani" << 5 << std::vector<int>{0, 1, 2, 1, 0, 3, 4, 3}
                          << std::vector<int>(8, 3) << 12 << 12;
}

void TestAniCursor::programCursors()
{
    QFETCH(QString, file);
    QFETCH(int, frames);
    QFETCH(std::vector<int>, sequence);
    QFETCH(std::vector<int>, jiffies);
    QFETCH(int, hotX);
    QFETCH(int, hotY);
    // The directory macro is joined straight to the name, so it must end with a path separator.
    const Bytes data = readFile(QStringLiteral(QUILTORA_CURSORS_DIR) + file);
    QVERIFY(!data.empty());
    const AnimatedCursor c = parseAnimatedCursor(data);
    QCOMPARE(int(c.frames.size()), frames);
    QCOMPARE(c.sequence, sequence);
    QCOMPARE(c.jiffies, jiffies);
    for (const CursorFrame &f : c.frames) {
        QCOMPARE(f.width, 32);
        QCOMPARE(f.height, 32);
        QCOMPARE(f.hotX, hotX);
        QCOMPARE(f.hotY, hotY);
    }
}

QTEST_APPLESS_MAIN(TestAniCursor)
#include "tst_anicursor.moc"

// SPDX-License-Identifier: MIT
#include "dialogs/messagelayout.h"

#include <algorithm>

// Maps a kind to its look with one switch. The result starts from the MessageKindLook defaults (no
// icon, no sound, no Yes, a Close button, the normal font), and each case sets only what differs.
// So kinds 0, 1, 5 and 7 keep the single Close button, and every kind from 8 to 255 falls to the
// default branch.
MessageKindLook lookOfMessageKind(std::uint8_t kind)
{
    MessageKindLook look;
    switch (kind) {
    case 0:
        look.icon = MessageIcon::Information;
        look.sound = MessageSound::Exclamation;
        break;
    case 1:
        look.icon = MessageIcon::Error;
        look.sound = MessageSound::Exclamation;
        break;
    case 2:
        look.icon = MessageIcon::Warning;
        look.sound = MessageSound::Asterisk;
        look.yesVisible = true;
        look.rightButton = MessageButton::Cancel;
        break;
    case 3:
        look.icon = MessageIcon::Question;
        look.sound = MessageSound::Asterisk;
        look.yesVisible = true;
        look.rightButton = MessageButton::No;
        break;
    // Kind 4 is the only one that plays the OwnError sound. It pairs a Yes/Cancel choice with a
    // 14-point purple font.
    case 4:
        look.icon = MessageIcon::Question;
        look.sound = MessageSound::OwnError;
        look.yesVisible = true;
        look.rightButton = MessageButton::Cancel;
        look.ownFont = true;
        look.fontColour = rgbColor(128, 0, 128); // purple
        look.fontPoints = 14;
        break;
    case 5:
        look.icon = MessageIcon::Warning;
        look.sound = MessageSound::Asterisk;
        look.ownFont = true;
        look.fontColour = rgbColor(255, 0, 0);
        look.fontPoints = 24;
        break;
    case 6:
        look.icon = MessageIcon::Question;
        look.sound = MessageSound::Asterisk;
        look.yesVisible = true;
        look.rightButton = MessageButton::No;
        look.ownFont = true;
        look.fontColour = rgbColor(255, 0, 255); // fuchsia
        look.fontPoints = 14;
        break;
    case 7:
        look.icon = MessageIcon::Warning;
        look.sound = MessageSound::Asterisk;
        look.ownFont = true;
        look.fontColour = rgbColor(255, 0, 255);
        look.fontPoints = 14;
        break;
    // Unknown kinds still ask Yes/Cancel, but with englishCaptions set, so the buttons keep their
    // design captions instead of the catalogue's.
    default:
        look.yesVisible = true;
        look.rightButton = MessageButton::Cancel;
        look.englishCaptions = true;
        break;
    }
    return look;
}

// Walks the text once. Characters gather in piece until a line break or a tab, and x is the pen
// position on the current line. The result always has at least one line: empty text gives one line
// with no pieces and width 0.
std::vector<MessageLine> layoutMessageLines(const QString &text, int tabWidth,
                                            const std::function<int(const QString &)> &measure)
{
    std::vector<MessageLine> lines(1);
    QString piece;
    int x = 0;
    // Places the pending piece at x and advances x by its measured width. It raises the line width
    // to x even when the piece is empty, so a tab with no text after it still widens the line.
    const auto flushPiece = [&] {
        if (!piece.isEmpty()) {
            lines.back().pieces.push_back({x, piece});
            x += measure(piece);
            piece.clear();
        }
        lines.back().width = std::max(lines.back().width, x);
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'\r' || c == u'\n') {
            flushPiece();
            // A CR LF pair is one break, but CR CR or LF LF leaves an empty line between them.
            if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n')
                ++i;
            lines.emplace_back();
            x = 0;
        } else if (c == u'\t') {
            flushPiece();
            // Jumps to the next multiple strictly above x. With tabWidth 64: x 0 goes to 64, x 64
            // to 128, x 70 to 128. When tabWidth is 0 or below, x stays put, but the tab still
            // splits the text into two pieces.
            if (tabWidth > 0)
                x = (x / tabWidth + 1) * tabWidth;
            lines.back().width = std::max(lines.back().width, x);
        } else {
            piece.append(c);
        }
    }
    // Flushes the text after the last break. Text ending in a break leaves a last line with no
    // pieces that still counts in the line total.
    flushPiece();
    return lines;
}

// Adds the frame edges on both sides (4 × edge), the caption and fixed margins of 8 px across and
// 40 px down. Example: a label at (60,16) of 300×40, caption 23, edges 1 gives 372×123. A
// 100-pixel-wide label gives 172, which is raised to the minimum 218.
MessageBoxGeometry messageBoxOuterSize(int labelLeft, int labelTop, int labelWidth, int labelHeight,
                                       int captionHeight, int edgeWidth, int edgeHeight)
{
    const int height = labelTop + labelHeight + captionHeight + 4 * edgeHeight + 40;
    const int width = labelLeft + labelWidth + 4 * edgeWidth + 8;
    return {std::max(width, MessageBoxMinWidth), std::max(height, MessageBoxMinHeight)};
}

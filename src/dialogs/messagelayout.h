// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include <QString>

#include "look/menumetrics.h"

// The message box's design sizes in pixels (outer size, frame included).
constexpr int MessageBoxMinWidth = 218;
constexpr int MessageBoxMinHeight = 114;

enum class MessageIcon : std::uint8_t
{
    None,
    Information,
    Error,
    Warning,
    Question
};
enum class MessageSound : std::uint8_t
{
    None,
    Exclamation,
    Asterisk,
    OwnError
};
enum class MessageButton : std::uint8_t
{
    Close,
    Cancel,
    No
};

// What a message kind shows besides the text.
struct MessageKindLook
{
    MessageIcon icon = MessageIcon::None;
    MessageSound sound = MessageSound::None;
    bool yesVisible = false;
    MessageButton rightButton = MessageButton::Close;
    bool englishCaptions = false; // kinds 8 and above keep the design captions
    bool ownFont = false;         // kinds 4 to 7 change the message font
    PackedColor fontColour = 0;
    int fontPoints = 0;
};

MessageKindLook lookOfMessageKind(std::uint8_t kind);

// One line of a message: its pieces between tabs with their left edges, and its width.
struct MessageLine
{
    struct Piece
    {
        int x = 0;
        QString text;
    };
    std::vector<Piece> pieces;
    int width = 0;
};

// Splits text at a carriage return, a line feed or the pair, and puts every piece after a
// tab at the next multiple of tabWidth pixels. Nothing is wrapped.
std::vector<MessageLine> layoutMessageLines(const QString &text, int tabWidth,
                                            const std::function<int(const QString &)> &measure);

struct MessageBoxGeometry
{
    int width = 0;
    int height = 0;
    friend bool operator==(const MessageBoxGeometry &, const MessageBoxGeometry &) = default;
};

// The outer size of the box around a message label at (labelLeft, labelTop) of the given
// size, with the system's caption height and edge sizes; never below the minimum size.
MessageBoxGeometry messageBoxOuterSize(int labelLeft, int labelTop, int labelWidth, int labelHeight,
                                       int captionHeight, int edgeWidth, int edgeHeight);

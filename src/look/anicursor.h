// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "core/errors.h"

// Cursor data that breaks the RIFF "ACON" or icon layout. The message says what was wrong.
class CursorFormatError : public QuiltoraError
{
public:
    using QuiltoraError::QuiltoraError;
};

// One decoded cursor picture: premultiplication-free ARGB (0xAARRGGBB), rows top to bottom.
struct CursorFrame
{
    int width = 0;
    int height = 0;
    int hotX = 0;
    int hotY = 0;
    std::vector<std::uint32_t> pixels;
};

// An animated cursor as the program plays it: the frames, and per step the frame shown and
// for how long, in jiffies (1/60 s).
struct AnimatedCursor
{
    std::vector<CursorFrame> frames;
    std::vector<int> sequence;
    std::vector<int> jiffies;
};

// Reads a RIFF "ACON" file. Throws CursorFormatError on anything it cannot trust: sizes
// that run past the data, counts that disagree, sequence entries naming missing frames.
// Each frame is the picture of its icon file that parseCursorFile chooses for wantedSide.
AnimatedCursor parseAnimatedCursor(std::span<const std::uint8_t> data, int wantedSide = 0);
// Reads one picture of an icon or cursor file (".ico"/".cur"); the hot spot of an icon is 0, 0.
// A file may hold the picture at several sizes: wantedSide (pixels, e.g. 64 for a 32-pixel
// cursor at device pixel ratio 2) picks one by cursorPictureFor; 0 takes the first.
CursorFrame parseCursorFile(std::span<const std::uint8_t> data, int wantedSide = 0);
// Of pictures with these sides (the larger of width and height), the index of the smallest
// that is at least wantedSide, or of the largest when none is; 0 when wantedSide is 0.
std::size_t cursorPictureFor(const std::vector<int> &sides, int wantedSide);

// The writers that made the program's cursor data; frames are 32-bit with an AND mask.
std::vector<std::uint8_t> writeCursorFile(const CursorFrame &frame);
// sequence empty: the frames play in order. Writes "seq " only when the order differs.
std::vector<std::uint8_t> writeAnimatedCursor(const AnimatedCursor &cursor);

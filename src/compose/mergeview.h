// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

// The viewer's side of a composition: its picture and its two size labels.
class MergeView
{
public:
    virtual ~MergeView() = default;
    // The old result is gone; repaint.
    virtual void resultCleared() {}
    // Width and height for the labels ("%.0n"); not called after an allocation failure, when
    // both labels read "?????".
    virtual void showSizes(std::int64_t width, std::int64_t height) = 0;
};

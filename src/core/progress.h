// SPDX-License-Identifier: MIT
#pragma once

// Long work (loading, composing, saving) reports its steps through this; the progress window
// implements it, tests replace it. Logic never opens a window itself.
class ProgressReporter
{
public:
    virtual ~ProgressReporter() = default;
    // One item is done; a window implementation also repaints and handles pending input here.
    virtual void step() = 0;
};

// Does nothing: for callers that need no progress.
class NoProgress final : public ProgressReporter
{
public:
    void step() override {}
};

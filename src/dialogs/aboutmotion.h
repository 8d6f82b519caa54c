// SPDX-License-Identifier: MIT
#pragma once

#include "look/placement.h"

// Where and how large the About window is at one step of its entrance or exit, in pixels
// (left and top of the window, width and height of its client area).
struct AboutFrame
{
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    friend bool operator==(const AboutFrame &, const AboutFrame &) = default;
};

// Everything the steps need, fixed when the window is created. The kind (the clock's
// seconds modulo 10) chooses both the entrance and the exit.
struct AboutMotionPlan
{
    int kind = 0;
    WorkArea area;
    AboutFrame final;      // centred on the work area at the full client size
    AboutFrame minimum;    // kind 9 grows from the system's smallest window, centred
    int verticalStep = 50; // pixels per step; kind 9 grows by 5
    int horizontalStep = 0;
    bool animated = true; // false when the window cannot travel (final top 0, step 0)
};

AboutMotionPlan planAboutMotion(int seconds, int width, int height, const WorkArea &area,
                                int minimumWidth, int minimumHeight);

// The frame the window shows before its entrance: kind 0 a 1-pixel client height, kinds 1
// to 8 just outside the work area, kind 9 the minimum size; the final frame when the plan
// is not animated.
AboutFrame entranceStart(const AboutMotionPlan &plan);

// Advances current by one step; false, with current set exactly to the final frame, once
// the next step would pass it.
bool entranceStep(const AboutMotionPlan &plan, AboutFrame &current);

// One step of the exit: kind 0 rolls the client height up to 1 pixel, the others slide down
// until the top reaches the work area's bottom. False when nothing is left to do.
bool exitStep(const AboutMotionPlan &plan, AboutFrame &current);

// Milliseconds between two steps: none for the rolling kind 0, else 50.
int aboutStepInterval(int kind);

// SPDX-License-Identifier: MIT
#include "dialogs/aboutmotion.h"

#include <algorithm>
#include <cmath>

namespace {

// Pixels per vertical slide step, also used by every exit slide and returned by aboutStepInterval
// as the milliseconds between steps.
constexpr int SlideStep = 50;
// Pixels of height added per step when kind 9 grows.
constexpr int GrowStep = 5;

// Rounded to the nearest whole number, ties to even.
int roundEven(double value)
{
    // Relies on the default floating-point rounding mode; a changed mode would change the computed
    // steps.
    return int(std::nearbyint(value));
}

struct Direction
{
    int dx;
    int dy;
};

// Where a sliding kind travels: towards the final place from the side it starts on.
Direction directionOf(int kind)
{
    // Kinds 1 to 8 each travel along one of eight unit directions, later multiplied by the plan's
    // steps; kinds 0, 9 and any other value do not slide.
    switch (kind) {
    case 1:
        return {0, 1};
    case 2:
        return {-1, 1};
    case 3:
        return {-1, 0};
    case 4:
        return {-1, -1};
    case 5:
        return {0, -1};
    case 6:
        return {1, -1};
    case 7:
        return {1, 0};
    case 8:
        return {1, 1};
    default:
        return {0, 0};
    }
}

// A direction of 0 never passes, so an axis that does not move can never end the slide.
bool passes(int next, int target, int direction)
{
    return (direction > 0 && next > target) || (direction < 0 && next < target);
}

} // namespace

AboutMotionPlan planAboutMotion(int seconds, int width, int height, const WorkArea &area,
                                int minimumWidth, int minimumHeight)
{
    AboutMotionPlan plan;
    // The double modulo keeps the kind in 0 to 9 for negative seconds too: -3 gives (-3 + 10) % 10
    // = 7.
    plan.kind = ((seconds % 10) + 10) % 10;
    plan.area = area;
    const WindowPos pos = alignOnWorkArea(width, height, 0, 0, area);
    plan.final = {pos.left, pos.top, width, height};
    plan.verticalStep = plan.kind == 9 ? GrowStep : SlideStep;
    if (plan.kind == 9) {
        // Keeps the aspect while growing: a 400 by 200 client grows 400 / 200 * 5 = 10 pixels wide
        // for every 5 high.
        plan.horizontalStep = height > 0 ? roundEven(double(width) / height * GrowStep) : 0;
        // Clamping to the full size means growth never starts larger than the final frame.
        const int w = std::min(minimumWidth, width);
        const int h = std::min(minimumHeight, height);
        const WindowPos small = alignOnWorkArea(w, h, 0, 0, area);
        plan.minimum = {small.left, small.top, w, h};
    } else if (pos.top != 0) {
        // Scales the horizontal step so both axes arrive together: left 300, top 150 gives 300 /
        // 150 * 50 = 100 pixels across per 50 down.
        plan.horizontalStep = roundEven(double(pos.left) / pos.top * SlideStep);
    }
    const Direction d = directionOf(plan.kind);
    // A final top of 0 turns off every kind, kind 0 included; a sliding kind with a horizontal
    // component and a step of 0 could never reach its final left, and kind 9 needs a non-zero
    // width step.
    plan.animated = pos.top != 0 && (d.dx == 0 || plan.horizontalStep != 0) &&
                    (plan.kind != 9 || plan.horizontalStep != 0);
    return plan;
}

AboutFrame entranceStart(const AboutMotionPlan &plan)
{
    if (!plan.animated)
        return plan.final;
    const AboutFrame &f = plan.final;
    const int right = plan.area.right();
    const int bottom = plan.area.bottom();
    const int offLeft = plan.area.left - f.width;
    // The window starts one full width left or one full height above the area, or just past its
    // right or bottom edge.
    const int offTop = plan.area.top - f.height;
    switch (plan.kind) {
    case 0:
        return {f.left, f.top, f.width, 1};
    case 1:
        return {f.left, offTop, f.width, f.height};
    case 2:
        return {right, offTop, f.width, f.height};
    case 3:
        return {right, f.top, f.width, f.height};
    case 4:
        return {right, bottom, f.width, f.height};
    case 5:
        return {f.left, bottom, f.width, f.height};
    case 6:
        return {offLeft, bottom, f.width, f.height};
    case 7:
        return {offLeft, f.top, f.width, f.height};
    case 8:
        return {offLeft, offTop, f.width, f.height};
    default:
        return plan.minimum;
    }
}

bool entranceStep(const AboutMotionPlan &plan, AboutFrame &current)
{
    // Non-animated plans and frames already at the end are snapped to the final frame so the
    // caller stops.
    if (!plan.animated || current == plan.final) {
        current = plan.final;
        return false;
    }
    if (plan.kind == 0) {
        // Kind 0 unrolls the client one pixel of height per step, keeping the final left, top and
        // width.
        current.height += 1;
        if (current.height >= plan.final.height) {
            current = plan.final;
            return false;
        }
        return true;
    }
    if (plan.kind == 9) {
        const int w = current.width + plan.horizontalStep;
        const int h = current.height + plan.verticalStep;
        // Growth stops as soon as either side would exceed the final size, and the last frame is
        // set exactly to the final one rather than to a partial step.
        if (w > plan.final.width || h > plan.final.height) {
            current = plan.final;
            return false;
        }
        // Re-centring every grown size keeps the growth centred on the work area.
        const WindowPos pos = alignOnWorkArea(w, h, 0, 0, plan.area);
        current = {pos.left, pos.top, w, h};
        return true;
    }
    const Direction d = directionOf(plan.kind);
    const int left = current.left + d.dx * plan.horizontalStep;
    const int top = current.top + d.dy * plan.verticalStep;
    // E.g. kind 3 starts at the area's right edge and moves left by the horizontal step; the first
    // step that would fall below the final left ends on the final frame instead.
    if (passes(left, plan.final.left, d.dx) || passes(top, plan.final.top, d.dy)) {
        current = plan.final;
        return false;
    }
    current.left = left;
    current.top = top;
    return true;
}

bool exitStep(const AboutMotionPlan &plan, AboutFrame &current)
{
    // The exit ignores the entrance direction: kind 0 rolls back up, every other kind just slides
    // down by a fixed step.
    if (plan.kind == 0) {
        if (current.height <= 1)
            return false;
        current.height -= 1;
        return true;
    }
    // A frame already at or below the area's bottom yields false on the first call.
    if (current.top >= plan.area.bottom())
        return false;
    current.top += SlideStep;
    return true;
}

int aboutStepInterval(int kind)
{
    return kind == 0 ? 0 : SlideStep;
}

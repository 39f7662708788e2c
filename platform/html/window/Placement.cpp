/*
 * Works out a resized window's place one axis at a time, so NearestCorner can keep the right edge
 * together with the top.
 */
#include "Placement.h"

#include <algorithm>

namespace
{
struct Span
{
    LONG start;
    LONG end;
};

LONG NewStart(Span window, LONG length, Span area, Anchor anchor) noexcept
{
    // In an area from 0 to 1000, a window at 700 to 900 that grows to 400 under NearestCorner
    // keeps its end and starts at 500.
    LONG start = window.start;
    if (anchor == Anchor::Centre)
        start = (window.start + window.end - length) / 2;
    else if (anchor == Anchor::NearestCorner && area.end - window.end < window.start - area.start)
        start = window.end - length;
    // The area's start wins over its end, so a window too long for the area overhangs only at the
    // end.
    return std::max(area.start, std::min(start, area.end - length));
}
} // namespace

RECT PlaceResized(const RECT& window, SIZE size, const RECT& workArea, Anchor anchor) noexcept
{
    const LONG x = NewStart({window.left, window.right}, size.cx, {workArea.left, workArea.right}, anchor);
    const LONG y = NewStart({window.top, window.bottom}, size.cy, {workArea.top, workArea.bottom}, anchor);
    return {x, y, x + size.cx, y + size.cy};
}

RECT WorkAreaOf(HWND window) noexcept
{
    MONITORINFO monitor = {.cbSize = sizeof monitor};
    GetMonitorInfoW(MonitorFromWindow(window, window ? MONITOR_DEFAULTTONEAREST : MONITOR_DEFAULTTOPRIMARY), &monitor);
    return monitor.rcWork;
}

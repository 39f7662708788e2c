#pragma once

#include <windows.h>

// What stays where it is when a window changes its size.
enum class Anchor
{
    Centre,
    TopLeft,
    NearestCorner, // of the work area
};

// The window at its new size, moved no further than it takes to lie inside the work area.
RECT PlaceResized(const RECT& window, SIZE size, const RECT& workArea, Anchor anchor) noexcept;

// Of the monitor that the window is on; of the primary monitor for a null window.
RECT WorkAreaOf(HWND window) noexcept;

constexpr SIZE SizeOf(const RECT& rect) noexcept
{
    return {rect.right - rect.left, rect.bottom - rect.top};
}

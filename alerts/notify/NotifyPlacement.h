#pragma once

#include <windows.h>

#include <shellapi.h>

// The taskbar and the work area of its monitor. Where there is no taskbar, the desktop takes its place.
struct TaskbarLayout
{
    RECT taskbar = {};
    RECT workArea = {};
    DWORD drawingLayout = 0; // LAYOUT_RTL and LAYOUT_BTT
    bool autoHides = false;
    bool isWindowMirrored = false;
};

struct NotifyPlacement
{
    POINT topLeft = {};
    int edge = ABE_BOTTOM;
    bool isRtl = false;
};

TaskbarLayout ReadTaskbarLayout() noexcept;

// The corner of the work area at the far end of the taskbar, leaving room for a taskbar that hides.
NotifyPlacement PlaceNotification(SIZE window, const TaskbarLayout& layout) noexcept;

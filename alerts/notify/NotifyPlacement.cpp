#include "alerts/notify/NotifyPlacement.h"

#include <algorithm>

namespace
{
RECT Normalised(const RECT& rect) noexcept
{
    return {std::min(rect.left, rect.right), std::min(rect.top, rect.bottom), std::max(rect.left, rect.right),
            std::max(rect.top, rect.bottom)};
}

POINT CentreOf(const RECT& rect) noexcept
{
    return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

int EdgeOf(const RECT& bar, const RECT& area) noexcept
{
    if (bar.right - bar.left > bar.bottom - bar.top)
        return CentreOf(bar).y < CentreOf(area).y ? ABE_TOP : ABE_BOTTOM;
    return CentreOf(bar).x < CentreOf(area).x ? ABE_LEFT : ABE_RIGHT;
}

// One without an extent has no edge to tell.
HWND FindTaskbar() noexcept
{
    const HWND taskbar = FindWindowW(L"Shell_TrayWnd", nullptr);
    RECT rect;
    return taskbar && GetWindowRect(taskbar, &rect) && !IsRectEmpty(&rect) ? taskbar : nullptr;
}

DWORD DrawingLayoutOf(HWND window) noexcept
{
    const HDC context = GetDC(window);
    const DWORD layout = GetLayout(context);
    ReleaseDC(window, context);
    return layout == GDI_ERROR ? 0 : layout;
}
} // namespace

TaskbarLayout ReadTaskbarLayout() noexcept
{
    const HWND taskbar = FindTaskbar();
    const HWND window = taskbar ? taskbar : GetDesktopWindow();

    TaskbarLayout layout;
    GetWindowRect(window, &layout.taskbar);
    layout.taskbar = Normalised(layout.taskbar);
    layout.drawingLayout = DrawingLayoutOf(window);

    MONITORINFO monitor = {.cbSize = sizeof(monitor)};
    GetMonitorInfoW(MonitorFromRect(&layout.taskbar, MONITOR_DEFAULTTONEAREST), &monitor);
    layout.workArea = monitor.rcWork;

    // Leaving room for a "taskbar" as large as the desktop would put the window off the screen.
    APPBARDATA bar = {.cbSize = sizeof(bar)};
    layout.autoHides = taskbar && (SHAppBarMessage(ABM_GETSTATE, &bar) & ABS_AUTOHIDE);
    layout.isWindowMirrored = taskbar && (GetWindowLongW(taskbar, GWL_EXSTYLE) & WS_EX_LAYOUTRTL);
    return layout;
}

NotifyPlacement PlaceNotification(SIZE window, const TaskbarLayout& layout) noexcept
{
    const RECT bar = Normalised(layout.taskbar);
    const RECT area = Normalised(layout.workArea);
    const SIZE room = layout.autoHides ? SIZE{bar.right - bar.left, bar.bottom - bar.top} : SIZE{};
    const LONG right = area.right - window.cx;
    const LONG bottom = area.bottom - window.cy;

    const int edge = EdgeOf(bar, area);
    const bool isRtl = layout.drawingLayout & LAYOUT_RTL;
    POINT topLeft = {isRtl ? area.left : right, layout.drawingLayout & LAYOUT_BTT ? area.top : bottom};
    if (edge == ABE_LEFT || edge == ABE_RIGHT)
        topLeft.x = edge == ABE_LEFT ? area.left + room.cx : right - room.cx;
    else
        topLeft.y = edge == ABE_TOP ? area.top + room.cy : bottom - room.cy;
    return {topLeft, edge, isRtl};
}

/*
 * Collects the visible top-level windows whose class name starts with HTML_WINDOW_CLASS.
 */
#include "host/desktop/PageWindows.h"

#include <crv/HtmlHostWindow.h>

std::vector<HWND> VisiblePageWindows()
{
    std::vector<HWND> windows;
    // Captures nothing, so that it converts to the callback pointer; the vector travels in the
    // LPARAM instead.
    const auto collect = [](HWND window, LPARAM found) -> BOOL {
        wchar_t className[MAX_PATH] = {};
        GetClassNameW(window, className, MAX_PATH);
        if (IsWindowVisible(window) && std::wstring_view(className).starts_with(HTML_WINDOW_CLASS))
            reinterpret_cast<std::vector<HWND>*>(found)->push_back(window);
        return TRUE;
    };
    EnumWindows(collect, reinterpret_cast<LPARAM>(&windows));
    return windows;
}

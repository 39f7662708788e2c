#pragma once

#include <atlwin.h>
#include <crv/HtmlResources.h>

inline constexpr const wchar_t* HTML_WINDOW_CLASS = L"CrvHTMLDialog";

enum class HtmlIconSize : UINT
{
    Small = 0,
    Big = 1,
    Both = 2,
};

// A dialog's window, as its document sees it. Any thread may call; what has a namesake in Win32 means the same.
// After the window has gone every operation fails.
struct IHtmlHostWindow : cf::IObject
{
    static constexpr GUID ID = "{8A3C5E71-D90B-4C26-B7F4-0E62A1D9C583}"_guid;

    // The map sees the window's messages before the engine does, until the document is detached.
    virtual HRESULT RegisterMessageMap(CMessageMap* map) = 0;

    // While restricted, the user cannot ask to close; a WM_CLOSE from code still reaches OnClosing.
    virtual HRESULT SetCloseRestricted(bool restricted) = 0;

    // Ends the window without OnClosing, as soon as the document's running handlers have returned.
    virtual HRESULT EndDialog(int result) = 0;
    virtual HRESULT GetHwnd(HWND* window) = 0;
    virtual HRESULT SetWindowIconFromResource(UINT id, HtmlIconSize size, IHtmlResourceFinder* finder) = 0;
    virtual HRESULT SetWindowPos(HWND insertAfter, int x, int y, int width, int height, UINT flags) = 0;
    virtual HRESULT SetWindowText(const wchar_t* text) = 0;

    // Takes an SW_ command, and takes effect no sooner than the page's first frame.
    virtual HRESULT ShowWindow(int command) = 0;
    virtual HRESULT PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) = 0;

    // The window keeps a copy of the icon.
    virtual HRESULT SetWindowIcon(HICON icon, HtmlIconSize size) = 0;
    virtual HRESULT GetWindowRect(RECT* rect) = 0;
    virtual HRESULT GetWidth(int* width) = 0;
    virtual HRESULT GetHeight(int* height) = 0;
};

#pragma once

#include "protocol/PageSession.h"

// Forwards a window's left button, pointer and wheel to its page, and drags the window when the page asks for
// that. For the dialog's thread.
class CMouse
{
public:
    // False for a message that is not the mouse's.
    bool OnMessage(CPageSession& page, HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    // The page's word comes a moment after the press, when the button may be up again.
    void BeginDrag() noexcept { m_bDragging = m_bPressed; }

    // By its name in CSS.
    void SetCursorShape(std::string_view name) noexcept;

private:
    void OnPress(CPageSession& page, HWND window, POINT point, int clicks);
    void OnRelease(CPageSession& page, POINT point);
    void OnMove(CPageSession& page, HWND window, POINT point);
    void OnWheel(CPageSession& page, HWND window, bool sideways, WPARAM wParam, POINT screenPoint);
    void Send(CPageSession& page, const char* type, POINT point, Json event = Json::object()) const;

    POINT m_pressedAt = {};
    int m_nClicks = 0;
    bool m_bPressed = false;
    bool m_bDragging = false;
    bool m_bInside = false;
    HCURSOR m_hCursor = LoadCursorW(nullptr, IDC_ARROW);
};

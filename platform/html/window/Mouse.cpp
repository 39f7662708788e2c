/*
 * Turns a window's mouse messages into Input.dispatchMouseEvent commands for its page. OnMessage
 * picks the handler, which updates the pressed, dragging and inside flags and calls Send; Send
 * reports the pressed flag, so that must be set beforehand. During a drag, moves shift the window
 * and are not sent to the page.
 */
#include "Mouse.h"

#include "Keyboard.h"

#include <windowsx.h>

namespace
{
constexpr double PIXELS_PER_WHEEL_NOTCH = 100;
constexpr POINT OUTSIDE = {-100, -100};

void MoveBy(HWND window, LONG x, LONG y) noexcept
{
    RECT rect;
    GetWindowRect(window, &rect);
    SetWindowPos(window, nullptr, rect.left + x, rect.top + y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}
} // namespace

bool CMouse::OnMessage(CPageSession& page, HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    const POINT point = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    switch (message)
    {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        OnPress(page, window, point, message == WM_LBUTTONDBLCLK ? 2 : 1);
        return true;
    case WM_LBUTTONUP:
        OnRelease(page, point);
        return true;
    case WM_CAPTURECHANGED:
        // Capture can be lost without a button-up, and lParam then holds no position. The page
        // still gets its release, at a point outside itself.
        OnRelease(page, OUTSIDE);
        return true;
    case WM_MOUSEMOVE:
        OnMove(page, window, point);
        return true;
    case WM_MOUSELEAVE:
        m_bInside = false;
        if (!m_bPressed)
            Send(page, "mouseMoved", OUTSIDE);
        return true;
    case WM_MOUSEWHEEL:
    case WM_MOUSEHWHEEL:
        OnWheel(page, window, message == WM_MOUSEHWHEEL, wParam, point);
        return true;
    case WM_SETCURSOR:
        if (LOWORD(lParam) == HTCLIENT)
            SetCursor(m_hCursor);
        return LOWORD(lParam) == HTCLIENT;
    default:
        return false;
    }
}

void CMouse::SetCursorShape(std::string_view name) noexcept
{
    m_hCursor = LoadCursorW(nullptr, name == "pointer" ? IDC_HAND : name == "text" ? IDC_IBEAM : IDC_ARROW);
    if (m_bInside)
        SetCursor(m_hCursor);
}

void CMouse::OnPress(CPageSession& page, HWND window, POINT point, int clicks)
{
    SetCapture(window);
    m_bPressed = true;
    m_pressedAt = point;
    m_nClicks = clicks;
    Send(page, "mousePressed", point, {{"button", "left"}, {"clickCount", clicks}});
}

void CMouse::OnRelease(CPageSession& page, POINT point)
{
    // The flag is cleared first because ReleaseCapture sends WM_CAPTURECHANGED at once, which
    // comes back here and must find nothing to release.
    if (!std::exchange(m_bPressed, false))
        return;
    m_bDragging = false;
    ReleaseCapture();
    Send(page, "mouseReleased", point, {{"button", "left"}, {"clickCount", m_nClicks}});
}

void CMouse::OnMove(CPageSession& page, HWND window, POINT point)
{
    // Moving the window brings the press point back under the pointer: pressed at x 10 and now at
    // 15, it moves by 5, and the pointer is at 10 again.
    if (m_bDragging)
        return MoveBy(window, point.x - m_pressedAt.x, point.y - m_pressedAt.y);

    // Leave tracking ends with each WM_MOUSELEAVE, so the next move has to ask for it again.
    if (!std::exchange(m_bInside, true))
    {
        TRACKMOUSEEVENT leaving = {.cbSize = sizeof leaving, .dwFlags = TME_LEAVE, .hwndTrack = window};
        TrackMouseEvent(&leaving);
    }
    Send(page, "mouseMoved", point, {{"button", m_bPressed ? "left" : "none"}});
}

void CMouse::OnWheel(CPageSession& page, HWND window, bool sideways, WPARAM wParam, POINT screenPoint)
{
    ScreenToClient(window, &screenPoint);
    // Half a notch, 60, gives 50 pixels. Turning the wheel forward is positive in Windows but
    // scrolls the page up, hence the minus for deltaY.
    const double pixels = GET_WHEEL_DELTA_WPARAM(wParam) * PIXELS_PER_WHEEL_NOTCH / WHEEL_DELTA;
    Send(page, "mouseWheel", screenPoint, {{"deltaX", sideways ? pixels : 0}, {"deltaY", sideways ? 0 : -pixels}});
}

void CMouse::Send(CPageSession& page, const char* type, POINT point, Json event) const
{
    event.update({{"type", type},
                  {"x", point.x / DeviceScale()},
                  {"y", point.y / DeviceScale()},
                  {"buttons", m_bPressed ? 1 : 0},
                  {"modifiers", InputModifiers()}});
    page.Send("Input.dispatchMouseEvent", std::move(event));
}

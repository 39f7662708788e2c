/*
 * Shows a page's frames in a window that fits itself to them. Present stores the frame, lets Fit
 * resize the window when the frame's size has changed, and draws: a layered window through
 * UpdateLayeredWindow, any other through an immediate WM_PAINT. Until the first frame, Show and
 * HoldBackShowing just note the wanted command, which Present then carries out. Show may run on
 * another thread, so the state it shares with Present is atomic.
 */
#include "Surface.h"

#include "browser/BrowserProcess.h"

namespace
{
constexpr SIZE INITIAL_SIZE = {320, 120};

void DeleteContext(HDC context) noexcept
{
    DeleteDC(context);
}

// Deleting the context lets go of the bitmap.
Unique<HDC, DeleteContext> ContextOf(const Frame& frame) noexcept
{
    Unique<HDC, DeleteContext> context(CreateCompatibleDC(nullptr));
    SelectObject(context.Get(), frame.bitmap.Get());
    return context;
}
} // namespace

RECT CSurface::InitialRect(HWND owner) noexcept
{
    const bool isOnScreen = owner && IsWindowVisible(owner) && !IsIconic(owner);
    const RECT workArea = WorkAreaOf(isOnScreen ? owner : nullptr);
    RECT around = workArea;
    if (isOnScreen)
        GetWindowRect(owner, &around);
    return PlaceResized(around, INITIAL_SIZE, workArea, Anchor::Centre);
}

bool CSurface::IsLayered() const noexcept
{
    return GetWindowLongW(m_hWnd, GWL_EXSTYLE) & WS_EX_LAYERED;
}

SIZE CSurface::LargestPage() const noexcept
{
    const SIZE area = SizeOf(WorkAreaOf(m_hWnd));
    // An empty client area leaves just the size of the border, which is zero for a layered window.
    const SIZE border = WindowSize({});
    return {static_cast<LONG>((area.cx - border.cx) / DeviceScale()),
            static_cast<LONG>((area.cy - border.cy) / DeviceScale())};
}

void CSurface::Show(int command) noexcept
{
    // Stored before m_bDrawn is read, while Present sets m_bDrawn before it reads the command.
    // Whichever thread comes second therefore shows the window, and no request is lost between
    // them.
    m_nShowCommand = command;
    if (m_bDrawn)
        ShowWindow(m_hWnd, command);
}

void CSurface::ShowUnlessTold() noexcept
{
    if (m_nShowCommand == NOT_TOLD)
        Show(SW_SHOW);
}

void CSurface::Present(Frame frame) noexcept
{
    const bool resized = frame.size.cx != m_frame.size.cx || frame.size.cy != m_frame.size.cy;
    m_frame = std::move(frame);
    if (resized)
        Fit();

    if (!m_bDrawn)
    {
        // Fit has already centred the first frame. Later ones keep the top left corner, unless
        // SetAnchor has chosen something other than Centre, which the exchange leaves alone.
        Anchor centred = Anchor::Centre;
        m_eAnchor.compare_exchange_strong(centred, Anchor::TopLeft);
        m_nFirstDrawn = GetTickCount();
        // Must be set before ShowWindow, or HoldBackShowing would strip the show flag from the
        // resulting WM_WINDOWPOSCHANGING.
        m_bDrawn = true;
        if (m_nShowCommand != NOT_TOLD)
            ShowWindow(m_hWnd, m_nShowCommand);
    }

    if (IsLayered())
        UpdateLayered();
    else
        RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

void CSurface::Fit() noexcept
{
    RECT current;
    // A minimised window's rectangle is not its place on the desktop, so OnMessage calls this
    // again after the restore.
    if (!m_frame.bitmap || IsIconic(m_hWnd) || !GetWindowRect(m_hWnd, &current))
        return;

    const SIZE size = WindowSize(m_frame.size);
    const RECT placed = PlaceResized(current, size, WorkAreaOf(m_hWnd), m_eAnchor);
    if (!EqualRect(&placed, &current))
        SetWindowPos(m_hWnd, nullptr, placed.left, placed.top, size.cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE);
}

bool CSurface::WasDrawnAt(DWORD time) const noexcept
{
    // Tick counts wrap, so only a time shortly before the first frame counts as before it.
    constexpr DWORD LONGEST_WAIT_IN_QUEUE_MS = 600'000;
    // With the first frame at 5000, a message of 4000 gives 1000 and is too early; one of 6000
    // wraps to almost 2^32 and counts as after it.
    const DWORD early = m_nFirstDrawn - time;
    return m_bDrawn && (early == 0 || early > LONGEST_WAIT_IN_QUEUE_MS);
}

std::optional<LRESULT> CSurface::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) noexcept
{
    switch (message)
    {
    case WM_ERASEBKGND:
        // Reporting the background as erased avoids a flash of it before the frame is copied.
        return TRUE;
    case WM_PAINT: {
        PAINTSTRUCT paint;
        Paint(BeginPaint(m_hWnd, &paint));
        EndPaint(m_hWnd, &paint);
        return 0;
    }
    case WM_PRINTCLIENT:
        Paint(reinterpret_cast<HDC>(wParam));
        return 0;
    case WM_WINDOWPOSCHANGING:
        HoldBackShowing(*reinterpret_cast<WINDOWPOS*>(lParam));
        break;
    case WM_SIZE:
        // The page may have changed its size while the window was minimised.
        if (std::exchange(m_bMinimized, wParam == SIZE_MINIMIZED))
            Fit();
        break;
    default:
        break;
    }
    return std::nullopt;
}

SIZE CSurface::WindowSize(SIZE client) const noexcept
{
    RECT rect = {0, 0, client.cx, client.cy};
    if (!IsLayered())
        AdjustWindowRectEx(&rect, GetWindowLongW(m_hWnd, GWL_STYLE), FALSE, GetWindowLongW(m_hWnd, GWL_EXSTYLE));
    return SizeOf(rect);
}

void CSurface::Paint(HDC target) const noexcept
{
    if (m_frame.bitmap)
        BitBlt(target, 0, 0, m_frame.size.cx, m_frame.size.cy, ContextOf(m_frame).Get(), 0, 0, SRCCOPY);
}

void CSurface::UpdateLayered() const noexcept
{
    SIZE size = m_frame.size;
    POINT origin = {};
    // The constant alpha is at its maximum, so the bitmap's own alpha decides alone; its colours
    // must be premultiplied by it.
    BLENDFUNCTION blend = {.BlendOp = AC_SRC_OVER, .SourceConstantAlpha = UCHAR_MAX, .AlphaFormat = AC_SRC_ALPHA};
    UpdateLayeredWindow(m_hWnd, nullptr, nullptr, &size, ContextOf(m_frame).Get(), &origin, 0, &blend, ULW_ALPHA);
}

// Documents and owners also show the window directly, by its handle.
void CSurface::HoldBackShowing(WINDOWPOS& change) noexcept
{
    if (m_bDrawn || !(change.flags & SWP_SHOWWINDOW))
        return;
    // The window stays hidden, but the request is kept as a command for the first frame, including
    // whether to activate.
    change.flags &= ~SWP_SHOWWINDOW;
    m_nShowCommand = change.flags & SWP_NOACTIVATE ? SW_SHOWNA : SW_SHOW;
}

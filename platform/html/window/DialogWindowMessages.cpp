#include "DialogWindow.h"

namespace
{
// The messages that documents and their threads post.
bool IsForDocument(UINT message) noexcept
{
    return message == WM_CLOSE || message == WM_TIMER || message >= WM_USER;
}
} // namespace

LRESULT CALLBACK CDialogWindow::WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) noexcept
{
    const Ref self(reinterpret_cast<CDialogWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA)));
    return self ? self->Enter(window, message, wParam, lParam) : DefWindowProcW(window, message, wParam, lParam);
}

LRESULT CDialogWindow::Enter(HWND window, UINT message, WPARAM wParam, LPARAM lParam) noexcept
{
    ++m_nDepth;
    m_page.SendGathered();
    const LRESULT result = Guarded(
        [&]() -> LRESULT { return HoldBack(message, wParam, lParam) ? 0 : Route(window, message, wParam, lParam); });
    m_page.SendGathered();
    if (message == WM_NCDESTROY)
    {
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        End(IDCANCEL, S_OK);
        m_hWnd = nullptr;
    }

    // Other messages may have been sent by a call that still expects the window to be there.
    if (--m_nDepth == 0 && m_bEnding)
    {
        if (message == WM_CLOSE || message == CLivePage::WakeMessage() || !m_hWnd)
            Finish();
        else
            m_page.Wake();
    }
    return result;
}

// The engine dispatches nothing before the page is filled, but a document's own wait or message box does.
bool CDialogWindow::HoldBack(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!IsForDocument(message) || (message != WM_CLOSE && InSendMessage()))
        return false;

    if (m_bFilled)
        ReplayHeldMessages();
    else if (message != WM_TIMER && message != CLivePage::WakeMessage())
        m_heldMessages.push_back({.message = message, .wParam = wParam, .lParam = lParam});
    return !m_bFilled;
}

void CDialogWindow::ReplayHeldMessages()
{
    while (!m_heldMessages.empty() && m_hWnd)
    {
        const MSG held = m_heldMessages.front();
        m_heldMessages.pop_front();
        Route(m_hWnd, held.message, held.wParam, held.lParam);
    }
}

LRESULT CDialogWindow::Route(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == CLivePage::WakeMessage())
        return OnWake(), 0;
    if (m_bEnding && IsForDocument(message))
        return 0;

    // Ahead of the document, which may keep the message to itself.
    if ((message == WM_SETTINGCHANGE && wParam == SPI_SETWORKAREA) || message == WM_DISPLAYCHANGE)
    {
        LimitPageSize();
        m_surface.Fit();
    }

    LRESULT result = 0;
    if (CMessageMap* map = m_pMessageMap; map && map->ProcessWindowMessage(window, message, wParam, lParam, result))
        return result;
    if (const auto answer = OnMessage(message, wParam, lParam))
        return *answer;
    return DefWindowProcW(window, message, wParam, lParam);
}

std::optional<LRESULT> CDialogWindow::OnMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    constexpr WPARAM COMMAND_MASK = 0xFFF0;
    switch (message)
    {
    case WM_CLOSE:
        AskToClose();
        return 0;
    case WM_TIMER:
        if (m_spEvents)
            m_spEvents->OnTimer(wParam);
        return 0;
    case WM_SYSCOMMAND:
        if ((wParam & COMMAND_MASK) != SC_CLOSE)
            return std::nullopt;
        RequestClose();
        return 0;
    default:
        return OnInput(message, wParam, lParam) ? 0 : m_surface.OnMessage(message, wParam, lParam);
    }
}

bool CDialogWindow::OnInput(UINT message, WPARAM wParam, LPARAM lParam)
{
    const bool isGesture =
        (message >= WM_KEYFIRST && message <= WM_KEYLAST) || (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST);
    if (isGesture && !(m_surface.WasDrawnAt(GetMessageTime()) && IsWindowEnabled(m_hWnd)))
        return true;

    return m_mouse.OnMessage(m_page.Session(), m_hWnd, message, wParam, lParam) ||
           m_keyboard.OnMessage(m_page.Session(), message, wParam, lParam);
}

void CDialogWindow::RequestClose() noexcept
{
    if (!m_bCloseRestricted && m_surface.IsDrawn())
        PostMessage(WM_CLOSE, 0, 0);
}

void CDialogWindow::LimitPageSize()
{
    const SIZE largest = m_surface.LargestPage();
    if (m_bPageLoaded)
        m_page.Channel()->Tell("limitSize", ElementHandle::Page, {largest.cx, largest.cy});
}

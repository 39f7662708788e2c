#include "DialogWindow.h"

namespace
{
struct IconSlot
{
    WPARAM kind;
    HtmlIconSize size;
    int metric;
};

constexpr IconSlot ICON_SLOTS[] = {
    {ICON_SMALL, HtmlIconSize::Small, SM_CXSMICON},
    {ICON_BIG, HtmlIconSize::Big, SM_CXICON},
};

// Runs a Win32 call on the window, if there still is one.
template <class Call>
HRESULT OnWindow(HWND window, Call&& call, std::source_location where = std::source_location::current()) noexcept
{
    RETURN_HR_IF_EXPECTED(HTMLERR_PAGE_GONE, !window);
    return call(window) ? S_OK : TraceIfFailed(LastErrorResult(), where);
}
} // namespace

HRESULT CDialogWindow::RegisterMessageMap(CMessageMap* map)
{
    RETURN_HR_IF_EXPECTED(HTMLERR_PAGE_GONE, !m_hWnd);
    m_pMessageMap = map;
    return S_OK;
}

HRESULT CDialogWindow::SetCloseRestricted(bool restricted)
{
    RETURN_HR_IF_EXPECTED(HTMLERR_PAGE_GONE, !m_hWnd);
    m_bCloseRestricted = restricted;
    EnableMenuItem(GetSystemMenu(m_hWnd, FALSE), SC_CLOSE, restricted ? MF_GRAYED : MF_ENABLED);
    return Guarded([&] { return m_bPageLoaded ? ShowCloseRestriction() : S_OK; });
}

HRESULT CDialogWindow::ShowCloseRestriction()
{
    return m_page.Channel()->Tell(m_bCloseRestricted ? "setAttribute" : "removeAttribute", ElementHandle::Page,
                                  {"close-restricted", ""});
}

HRESULT CDialogWindow::EndDialog(int result)
{
    RETURN_HR_IF_EXPECTED(HTMLERR_PAGE_GONE, !m_hWnd);
    End(result, S_OK);
    return S_OK;
}

HRESULT CDialogWindow::GetHwnd(HWND* window)
{
    RETURN_HR_IF(E_POINTER, !window);
    *window = m_hWnd;
    return *window ? S_OK : HTMLERR_PAGE_GONE;
}

template <class Load>
HRESULT CDialogWindow::SetIcons(HtmlIconSize size, Load&& load) noexcept
{
    RETURN_HR_IF_EXPECTED(HTMLERR_PAGE_GONE, !m_hWnd);
    for (const IconSlot& slot : ICON_SLOTS)
    {
        if (size != slot.size && size != HtmlIconSize::Both)
            continue;
        UniqueIcon icon(load(GetSystemMetrics(slot.metric)));
        RETURN_LAST_ERROR_IF(!icon);
        SendMessageW(m_hWnd, WM_SETICON, slot.kind, reinterpret_cast<LPARAM>(icon.Get()));

        const cf::CSyncLock lock(m_lock);
        m_icons[slot.kind] = std::move(icon);
    }
    return S_OK;
}

HRESULT CDialogWindow::SetWindowIcon(HICON icon, HtmlIconSize size)
{
    RETURN_HR_IF(E_INVALIDARG, !icon);
    return SetIcons(size, [&](int) { return CopyIcon(icon); });
}

HRESULT CDialogWindow::SetWindowIconFromResource(UINT id, HtmlIconSize size, IHtmlResourceFinder* finder)
{
    RETURN_HR_IF(E_INVALIDARG, !finder);
    HtmlResource found;
    RETURN_HR_IF(HR_NOT_FOUND, !finder->FindHtmlResource(MAKEINTRESOURCEW(id), RT_GROUP_ICON, LANG_NEUTRAL, &found));
    return SetIcons(size, [&](int pixels) {
        return static_cast<HICON>(LoadImageW(found.module, MAKEINTRESOURCEW(id), IMAGE_ICON, pixels, pixels, 0));
    });
}

HRESULT CDialogWindow::SetWindowPos(HWND insertAfter, int x, int y, int width, int height, UINT flags)
{
    if (!(flags & SWP_NOMOVE))
        m_surface.SetAnchor(Anchor::NearestCorner);
    return OnWindow(m_hWnd,
                    [&](HWND window) { return ::SetWindowPos(window, insertAfter, x, y, width, height, flags); });
}

HRESULT CDialogWindow::SetWindowText(const wchar_t* text)
{
    return OnWindow(m_hWnd, [&](HWND window) { return ::SetWindowTextW(window, text); });
}

HRESULT CDialogWindow::ShowWindow(int command)
{
    RETURN_HR_IF_EXPECTED(HTMLERR_PAGE_GONE, !m_hWnd);
    m_surface.Show(command);
    return S_OK;
}

HRESULT CDialogWindow::PostMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    return OnWindow(m_hWnd, [&](HWND window) { return ::PostMessageW(window, message, wParam, lParam); });
}

HRESULT CDialogWindow::GetWindowRect(RECT* rect)
{
    RETURN_HR_IF(E_POINTER, !rect);
    return OnWindow(m_hWnd, [&](HWND window) { return ::GetWindowRect(window, rect); });
}

HRESULT CDialogWindow::GetWidth(int* width)
{
    return GetExtent(&SIZE::cx, width);
}

HRESULT CDialogWindow::GetHeight(int* height)
{
    return GetExtent(&SIZE::cy, height);
}

HRESULT CDialogWindow::GetExtent(LONG SIZE::* extent, int* out) noexcept
{
    RETURN_HR_IF(E_POINTER, !out);
    RECT rect;
    RETURN_IF_FAILED_EXPECTED(GetWindowRect(&rect));
    *out = SizeOf(rect).*extent;
    return S_OK;
}

/*
 * Poses as the taskbar by its window class name and turns each added icon into a "title|text"
 * line. The window lives on its own thread, which fills the list while the test's thread polls it,
 * so both take the lock.
 */
#include "Taskbar.h"

#include <shellapi.h>

namespace
{
// How Wine's Shell_NotifyIconW hands an icon to the taskbar.
struct IconRequest
{
    DWORD window, id, flags, message;
    wchar_t tip[128];
    DWORD state, stateMask;
    wchar_t text[256];
    DWORD version;
    wchar_t title[64];
};
} // namespace

CTaskbar::CTaskbar(const RECT& rect)
{
    m_thread.Run([&] {
        EXPECT_TRUE(m_window.emplace().Create(ThisModule(), L"Shell_TrayWnd", this));
        SetWindowLongW(*m_window, GWL_STYLE, WS_POPUP);
        SetWindowPos(*m_window, HWND_TOPMOST, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                     SWP_NOACTIVATE | SWP_FRAMECHANGED);
    });
}

CTaskbar::~CTaskbar()
{
    // Windows lets only the thread that made a window destroy it, so this runs there, before the
    // members go.
    m_thread.Run([&] { m_window.reset(); });
}

std::vector<std::string> CTaskbar::Toasts(size_t count) const
{
    std::vector<std::string> toasts;
    EXPECT_TRUE(WaitUntil([&] {
        const cf::CSyncLock lock(m_lock);
        return (toasts = m_toasts).size() >= count;
    }));
    return toasts;
}

LRESULT CTaskbar::OnIconRequest(UINT, WPARAM, LPARAM request, BOOL&)
{
    const auto& data = *reinterpret_cast<const COPYDATASTRUCT*>(request);
    // The size is checked before the cast, so a shorter block is never read as an IconRequest.
    if (data.dwData == NIM_ADD && data.cbData >= sizeof(IconRequest))
    {
        const auto& icon = *static_cast<const IconRequest*>(data.lpData);
        const cf::CSyncLock lock(m_lock);
        m_toasts.push_back(ToUtf8(icon.title) + "|" + ToUtf8(icon.text));
    }
    return TRUE;
}

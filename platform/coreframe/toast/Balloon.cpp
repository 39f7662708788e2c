#include "Balloon.h"

#include <atlwin.h>
#include <cf/Thread.h>

#include <shellapi.h>

namespace cf
{
namespace
{
constexpr UINT WMU_ICON_EVENT = WM_APP;

// Not every shell says when a balloon has gone.
constexpr DWORD LONGEST_SHOWING_MS = 30'000;

// Cuts a text that is too long for the shell's field, and says so.
template <size_t SIZE>
void CopyText(wchar_t (&field)[SIZE], const CStringW& text)
{
    constexpr int ROOM = SIZE - 1;
    int kept = ROOM - 1;
    if (text.GetLength() > ROOM && IS_HIGH_SURROGATE(text[kept - 1]))
        --kept;
    wcscpy_s(field, SIZE, text.GetLength() > ROOM ? text.Left(kept) + L"\u2026" : text);
}

// The notification-area icon that a balloon hangs on. Its thread holds it for as long as the balloon lasts.
class CBalloonIcon final : public CCountedObjectBase, public CMessageMap
{
public:
    explicit CBalloonIcon(Balloon balloon) noexcept : m_balloon(std::move(balloon)) {}

    HRESULT Show()
    {
        RETURN_IF_FAILED(m_thread.Start([self = Ref(this)](const CEvent& stop) { self->Run(stop); }));
        CWaiter::WaitAnsweringSends(m_answered.Handle());
        return m_nResult;
    }

    BEGIN_MSG_MAP(CBalloonIcon)
    MESSAGE_HANDLER(WMU_ICON_EVENT, OnIconEvent)
    END_MSG_MAP()

private:
    LRESULT OnIconEvent(UINT, WPARAM, LPARAM event, BOOL&)
    {
        const bool isSelected = event == NIN_BALLOONUSERCLICK || event == NIN_SELECT;
        if (isSelected && IsWindow(m_balloon.window))
        {
            ShowWindowAsync(m_balloon.window, IsIconic(m_balloon.window) ? SW_RESTORE : SW_SHOW);
            SetForegroundWindow(m_balloon.window);
        }
        if (isSelected || event == NIN_BALLOONTIMEOUT || event == NIN_BALLOONHIDE)
            m_thread.RequestStop();
        return 0;
    }

    void Run(const CEvent& stop)
    {
        const ScopeExit answer([&] { m_answered.Set(); });
        CWindowImpl window;
        if (!window.Create(ThisModule(), L"cfToastWindow", this))
            return TraceError(L"A toast has no window: error %lu", GetLastError());

        NOTIFYICONDATAW icon = Describe(window);
        if (!Shell_NotifyIconW(NIM_ADD, &icon))
            return TraceError(L"The shell did not take a toast");

        const ScopeExit remove([&] { Shell_NotifyIconW(NIM_DELETE, &icon); });
        Shell_NotifyIconW(NIM_SETVERSION, &icon);
        m_nResult = S_OK;
        m_answered.Set();
        CWaiter::Wait({stop.Handle()}, LONGEST_SHOWING_MS);
    }

    NOTIFYICONDATAW Describe(HWND window) const
    {
        NOTIFYICONDATAW icon = {.cbSize = sizeof(icon), .hWnd = window};
        icon.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP | NIF_INFO;
        icon.uCallbackMessage = WMU_ICON_EVENT;
        icon.uVersion = NOTIFYICON_VERSION;
        icon.hIcon = LoadIconW(nullptr, IDI_SHIELD);
        icon.dwInfoFlags = NIIF_USER;
        CopyText(icon.szTip, m_balloon.title);
        CopyText(icon.szInfoTitle, m_balloon.title);
        CopyText(icon.szInfo, m_balloon.text);
        return icon;
    }

    const Balloon m_balloon;
    const CEvent m_answered;
    std::atomic<HRESULT> m_nResult = E_FAIL;
    CThread m_thread;
};
} // namespace

HRESULT ShowBalloon(const Balloon& balloon)
{
    return MakeObject<CBalloonIcon>(balloon)->Show();
}
} // namespace cf

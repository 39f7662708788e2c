#include <cf/Sync.h>

#include <cf/Result.h>

#include <atlexcept.h>

#include <optional>

namespace cf
{
namespace
{
// Waits for the handles, and calls `pump` whenever input of the kinds in `wakeMask` arrives first.
template <class Pump>
DWORD WaitPumping(std::span<const HANDLE> handles, DWORD timeout, DWORD wakeMask, Pump pump) noexcept
{
    const auto count = static_cast<DWORD>(handles.size());
    const ULONGLONG start = GetTickCount64();
    for (DWORD remaining = timeout;;)
    {
        const DWORD result =
            MsgWaitForMultipleObjectsEx(count, handles.data(), remaining, wakeMask, MWMO_INPUTAVAILABLE);
        if (result != WAIT_OBJECT_0 + count)
            return result;
        if (remaining == 0)
            return WAIT_TIMEOUT;

        pump();
        if (const ULONGLONG elapsed = GetTickCount64() - start; timeout != INFINITE)
            remaining = elapsed < timeout ? timeout - static_cast<DWORD>(elapsed) : 0;
    }
}
} // namespace

CEvent::CEvent(EventReset reset, const wchar_t* name)
    : m_hEvent(CreateEventW(nullptr, reset == EventReset::Manual, FALSE, name))
{
    if (!m_hEvent)
        AtlThrow(LastErrorResult());
}

DWORD CWaiter::Wait(std::span<const HANDLE> handles, DWORD timeout) noexcept
{
    std::optional<int> quitCode;
    const DWORD result = WaitPumping(handles, timeout, QS_ALLINPUT, [&] {
        MSG message;
        if (!PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
            return;
        if (message.message == WM_QUIT)
            quitCode = static_cast<int>(message.wParam);
        TranslateMessage(&message);
        DispatchMessageW(&message);
    });

    if (quitCode)
        PostQuitMessage(*quitCode);
    return result;
}

DWORD CWaiter::WaitAnsweringSends(HANDLE handle, DWORD timeout) noexcept
{
    return WaitPumping({&handle, 1}, timeout, QS_SENDMESSAGE, [] {
        MSG message;
        PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
    });
}
} // namespace cf

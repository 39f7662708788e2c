#include "MessagePump.h"

bool PumpMessagesUntil(std::initializer_list<HANDLE> handles) noexcept
{
    const auto count = static_cast<DWORD>(handles.size());
    for (;;)
    {
        const DWORD reason =
            MsgWaitForMultipleObjectsEx(count, handles.begin(), INFINITE, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
        if (reason != WAIT_OBJECT_0 + count)
            return reason != WAIT_FAILED;

        MSG message;
        if (!PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
            continue;
        if (message.message == WM_QUIT)
        {
            PostQuitMessage(static_cast<int>(message.wParam));
            return false;
        }
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

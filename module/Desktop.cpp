#include "module/Desktop.h"

#include <cf/Trace.h>

DWORD GetCurrentSessionId() noexcept
{
    DWORD session = 0;
    if (ProcessIdToSessionId(GetCurrentProcessId(), &session))
        return session;

    TraceError(L"The session is not known: error %lu", GetLastError());
    return 0;
}

void BringWindowToFront(HWND window) noexcept
{
    if (SetForegroundWindow(window))
        return;

    TraceWarning(L"The window was refused the foreground");
    for (const HWND band : {HWND_TOPMOST, HWND_NOTOPMOST})
        SetWindowPos(window, band, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    SetActiveWindow(window);
}

bool IsScreenSaverRunning() noexcept
{
    BOOL running = FALSE;
    if (!SystemParametersInfoW(SPI_GETSCREENSAVERRUNNING, 0, &running, 0))
        TraceError(L"The screen saver's state is not known: error %lu", GetLastError());
    return running;
}

#include "Clipboard.h"

#include <cf/Guard.h>
#include <cf/Handle.h>

namespace
{
// Clipboard managers and history services open the clipboard for moments at a time, so a copy that finds it held
// tries again for about a second, as the system's own frameworks do. The pauses double, so that a short hold costs
// little.
constexpr DWORD FIRST_PAUSE_MS = 10;
constexpr DWORD LAST_PAUSE_MS = 640;

void FreeGlobal(HGLOBAL memory) noexcept
{
    GlobalFree(memory);
}

// The window is null, and the process 0, when the holder opened the clipboard without a window.
struct Holder
{
    DWORD process;
    HWND window;
};

Holder ClipboardHolder() noexcept
{
    const HWND window = GetOpenClipboardWindow();
    DWORD process = 0;
    if (window)
        GetWindowThreadProcessId(window, &process);
    return {process, window};
}

HRESULT OpenClipboardPatiently(HWND owner) noexcept
{
    for (DWORD pause = FIRST_PAUSE_MS;; pause *= 2)
    {
        if (OpenClipboard(owner))
            return S_OK;
        const HRESULT refusal = LastErrorResult();
        const auto [process, window] = ClipboardHolder();
        if (pause > LAST_PAUSE_MS)
        {
            TraceError(L"Process %lu still holds the clipboard, with the window %p", process, window);
            return refusal;
        }
        if (pause == FIRST_PAUSE_MS)
            TraceInfo(L"Process %lu holds the clipboard, with the window %p; the copy tries again", process, window);
        Sleep(pause);
    }
}
} // namespace

HRESULT CopyToClipboard(HWND owner, const CStringW& text) noexcept
{
    const size_t size = (text.View().size() + 1) * sizeof(wchar_t);
    Unique<HGLOBAL, FreeGlobal> memory(GlobalAlloc(GMEM_MOVEABLE, size));
    RETURN_LAST_ERROR_IF(!memory);
    memcpy(GlobalLock(memory.Get()), text.GetString(), size);
    GlobalUnlock(memory.Get());

    RETURN_IF_FAILED_EXPECTED(OpenClipboardPatiently(owner));
    const ScopeExit close([] { CloseClipboard(); });
    RETURN_LAST_ERROR_IF(!EmptyClipboard() || !SetClipboardData(CF_UNICODETEXT, memory.Get()));
    static_cast<void>(memory.Detach());
    return S_OK;
}

#include "Clipboard.h"

#include <cf/Guard.h>
#include <cf/Handle.h>

namespace
{
void FreeGlobal(HGLOBAL memory) noexcept
{
    GlobalFree(memory);
}
} // namespace

HRESULT CopyToClipboard(HWND owner, const CStringW& text) noexcept
{
    const size_t size = (text.View().size() + 1) * sizeof(wchar_t);
    Unique<HGLOBAL, FreeGlobal> memory(GlobalAlloc(GMEM_MOVEABLE, size));
    RETURN_LAST_ERROR_IF(!memory);
    memcpy(GlobalLock(memory.Get()), text.GetString(), size);
    GlobalUnlock(memory.Get());

    RETURN_LAST_ERROR_IF(!OpenClipboard(owner));
    const ScopeExit close([] { CloseClipboard(); });
    RETURN_LAST_ERROR_IF(!EmptyClipboard() || !SetClipboardData(CF_UNICODETEXT, memory.Get()));
    static_cast<void>(memory.Detach());
    return S_OK;
}

#include "Store.h"

#include <atlexcept.h>

namespace cf::settings
{
CStore::CStore(const wchar_t* mutexName) : m_hMutex(CreateMutexW(nullptr, FALSE, mutexName))
{
    if (!m_hMutex)
        AtlThrow(LastErrorResult());
}

CStringW NormalizedPath(const CStringW& path)
{
    CStringW normalized;
    int position = 0;
    for (CStringW element; !(element = path.Tokenize(L"\\", position)).IsEmpty();)
        normalized += L"\\" + element;
    return normalized.Mid(1);
}

OBJRESULT FromWin32(DWORD error) noexcept
{
    switch (error)
    {
    case ERROR_SUCCESS:
        return OBJ_OK;
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
        return CFERR_NOT_FOUND;
    case ERROR_ACCESS_DENIED:
        return OBJERR_ACCESSDENIED;
    case ERROR_SHARING_VIOLATION:
        return CFERR_SHARING_VIOLATION;
    case ERROR_DISK_FULL:
        return CFERR_DISK_FULL;
    case ERROR_INVALID_PARAMETER:
        return OBJERR_INVALIDARG;
    default:
        return CFERR_INTERNAL;
    }
}
} // namespace cf::settings

#include "module/FrameworkResults.h"

#include <algorithm>

namespace
{
constexpr HRESULT HR_TRANSACTIONAL_CONFLICT = Win32Result(6800);

struct ResultPair
{
    OBJRESULT code;
    HRESULT result;
};

// Searched from the front in both directions, so the order decides where one side repeats.
constexpr ResultPair g_frameworkResultMap[] = {
    {OBJ_OK, S_OK},
    {OBJERR_UNEXPECTED, E_FAIL},
    {OBJERR_INVALIDARG, E_INVALIDARG},
    {OBJERR_NOINTERFACE, E_NOINTERFACE},
    {OBJERR_OUTOFMEMORY, E_OUTOFMEMORY},
    {OBJERR_NOTIMPL, E_NOTIMPL},
    {OBJERR_ACCESSDENIED, E_ACCESSDENIED},
    {OBJERR_MODULE_NOT_FOUND, Win32Result(ERROR_PATH_NOT_FOUND)},
    {OBJERR_EXPORT_MISSING, Win32Result(ERROR_PROC_NOT_FOUND)},
    {OBJERR_BAD_MODULE, Win32Result(ERROR_BAD_FORMAT)},
    {OBJ_FALSE, S_FALSE},
    {CFERR_NOT_FOUND, HR_NOT_FOUND},
    {CFERR_BUFFER_TOO_SMALL, Win32Result(ERROR_INSUFFICIENT_BUFFER)},
    {CFERR_INTERNAL, Win32Result(ERROR_INTERNAL_ERROR)},
    {CFERR_NOT_INITIALIZED, CO_E_NOTINITIALIZED},
    {CFERR_VERSION_MISMATCH, RPC_E_VERSION_MISMATCH},
    {CFERR_INVALID_BUFFER, Win32Result(ERROR_INVALID_USER_BUFFER)},
    {CFERR_INIT_REFUSED, CO_E_INIT_SCM_EXEC_FAILURE},
    {CFERR_TYPE_MISMATCH, TYPE_E_TYPEMISMATCH},
    {CFERR_SHARING_VIOLATION, Win32Result(ERROR_SHARING_VIOLATION)},
    {CFERR_DISK_FULL, Win32Result(ERROR_DISK_FULL)},
    {CFERR_FILE_CORRUPT, Win32Result(ERROR_FILE_CORRUPT)},
    {CFERR_TRANSACTION_CONFLICT, HR_TRANSACTIONAL_CONFLICT},
    {CFERR_UNEXPECTED, E_UNEXPECTED},
    {CFERR_WRONG_TYPE, TYPE_E_TYPEMISMATCH},
};
} // namespace

HRESULT MapFrameworkResult(OBJRESULT code, std::source_location where) noexcept
{
    TraceIfFailed(code, where);
    const auto* pair = std::ranges::find(g_frameworkResultMap, code, &ResultPair::code);
    if (pair == std::end(g_frameworkResultMap))
        return FAILED(code) ? E_FAIL : S_OK;
    return pair->result;
}

OBJRESULT MapToFrameworkResult(HRESULT result) noexcept
{
    const auto* pair = std::ranges::find(g_frameworkResultMap, result, &ResultPair::result);
    return pair == std::end(g_frameworkResultMap) ? OBJERR_UNEXPECTED : pair->code;
}

HRESULT CallTimeoutFunction(const std::function<HRESULT()>& operation)
{
    const HRESULT result = TraceIfFailed(operation());
    return FAILED(result) ? HR_TIMEOUT : result;
}

#include "ResponseBody.h"

#include <cf/Guard.h>

namespace
{
bool QueryNumber(HINTERNET request, DWORD header, DWORD& number)
{
    DWORD size = sizeof number;
    return WinHttpQueryHeaders(request, header | WINHTTP_QUERY_FLAG_NUMBER, WINHTTP_HEADER_NAME_BY_INDEX, &number,
                               &size, WINHTTP_NO_HEADER_INDEX);
}

bool HasHeader(HINTERNET request, DWORD header)
{
    DWORD size = 0;
    WinHttpQueryHeaders(request, header, WINHTTP_HEADER_NAME_BY_INDEX, WINHTTP_NO_OUTPUT_BUFFER, &size,
                        WINHTTP_NO_HEADER_INDEX);
    return GetLastError() == ERROR_INSUFFICIENT_BUFFER;
}

// 0 where the Content-Length header is absent or says nothing about this response's own body.
DWORD AnnouncedLength(HINTERNET request)
{
    DWORD status = 0, length = 0;
    QueryStatusCode(request, status);
    if (status == HTTP_STATUS_NO_CONTENT || status == HTTP_STATUS_NOT_MODIFIED ||
        HasHeader(request, WINHTTP_QUERY_TRANSFER_ENCODING))
        return 0;
    return QueryNumber(request, WINHTTP_QUERY_CONTENT_LENGTH, length) ? length : 0;
}

// S_FALSE at the end.
HRESULT AppendAvailableData(HINTERNET request, cf::Bytes& body)
{
    DWORD available = 0, read = 0;
    RETURN_LAST_ERROR_IF(!WinHttpQueryDataAvailable(request, &available));
    if (available == 0)
        return S_FALSE;

    const size_t size = body.size();
    body.resize(size + available);
    RETURN_LAST_ERROR_IF(!WinHttpReadData(request, &body[size], available, &read));
    body.resize(size + read);
    return read == 0 ? S_FALSE : S_OK;
}
} // namespace

HRESULT QueryStatusCode(HINTERNET request, DWORD& status) noexcept
{
    RETURN_LAST_ERROR_IF(!QueryNumber(request, WINHTTP_QUERY_STATUS_CODE, status));
    return S_OK;
}

HRESULT ReadResponseBody(HINTERNET request, cf::Bytes& body)
{
    body.clear();
    HRESULT result = S_OK;
    while (result == S_OK)
        result = AppendAvailableData(request, body);
    RETURN_IF_FAILED_EXPECTED(result);

    // WinHTTP can take a server's hanging up for the end of the body.
    RETURN_HR_IF(Win32Result(ERROR_WINHTTP_CONNECTION_ERROR), body.size() < AnnouncedLength(request));
    return S_OK;
}

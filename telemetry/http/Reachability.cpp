#include "Reachability.h"

#include "ResponseBody.h"
#include "WinHttpClient.h"

#include <cf/Guard.h>

namespace
{
HRESULT ReceiveWholeResponse(const CWinHttpClient& client, HINTERNET request)
{
    RETURN_HR_IF(E_INVALIDARG, !client.FindRequest(request));
    RETURN_LAST_ERROR_IF(!WinHttpReceiveResponse(request, nullptr));

    DWORD status = 0;
    cf::Bytes body;
    RETURN_IF_FAILED(QueryStatusCode(request, status));
    return TraceIfFailed(client.ReadResponse(request, body));
}

HRESULT CompleteExchange(CWinHttp& winHttp)
{
    CWinHttpClient client(winHttp);
    RETURN_IF_FAILED(client.Initialize());
    const ScopeExit closeClient([&] { client.Close(); });

    HINTERNET request = nullptr;
    RETURN_IF_FAILED(client.SendRequest(request));
    const ScopeExit closeRequest([&] { client.CloseRequest(request); });

    return ReceiveWholeResponse(client, request);
}
} // namespace

bool IsInternetReachable() noexcept
{
    return IsInternetReachable(CWinHttp::System());
}

bool IsInternetReachable(CWinHttp& winHttp) noexcept
{
    TraceInfo(L"Checking whether the internet is reachable");
    const bool isReachable = SUCCEEDED(Guarded([&] { return CompleteExchange(winHttp); }));
    TraceInfo(L"Reachable: %s", isReachable ? L"true" : L"false");
    return isReachable;
}

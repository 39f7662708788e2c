#include "TestChain.h"
#include "WindowsReplay.h"

#include "telemetry/http/Reachability.h"
#include "telemetry/http/WinHttpClient.h"
#include "tests/support/EmptyHandedFactory.h"
#include "tests/support/LoopbackServer.h"
#include "tocsin/ReachabilitySettings.h"

using namespace testing;

namespace
{
constexpr HRESULT NOT_READY = Win32Result(ERROR_NOT_READY);

HttpTarget TargetOf(const CLoopbackServer& server)
{
    return {L"127.0.0.1", server.Port()};
}

bool Probe(const CStringW& url, std::optional<DWORD> receiveTimeout = {})
{
    CObservedWinHttp winHttp;
    winHttp.receiveTimeout = receiveTimeout;
    SetReachabilityUrl(url);
    return IsInternetReachable(winHttp);
}
} // namespace

TEST(Reachability, AnyWholeResponseCounts)
{
    const HttpReply REPLIES[] = {
        HttpReply::Status(200),
        HttpReply::Status(404, "not here"),
        HttpReply::Status(500, std::string(300'000, 'x')),
        HttpReply::HangUpAfter("HTTP/1.1 200 OK\r\nConnection: close\r\n\r\nuntil the end"),
        HttpReply::HangUpAfter("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n2\r\nok\r\n0\r\n\r\n"),
        HttpReply::HangUpAfter("HTTP/1.1 304 Not Modified\r\nContent-Length: 50\r\n\r\n"),
    };
    for (const HttpReply& reply : REPLIES)
    {
        const CLoopbackServer server(reply);
        EXPECT_TRUE(Probe(server.Url())) << reply.bytes.substr(0, 60);
        EXPECT_THAT(server.Requests(),
                    ElementsAre(AllOf(StartsWith("POST / HTTP/1.1"), HasSubstr("User-Agent: uiTocsin::Appcard\r\n"))));
    }
    EXPECT_THAT(TakeEvents(), IsEmpty());
}

TEST(Reachability, AServerThatRefusesStallsOrStopsShortDoesNotCountAndLeaksNoHandle)
{
    constexpr DWORD SHORT_TIMEOUT_MS = 200;
    const std::string halfBody = "HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\nhalf.";
    const HttpReply REPLIES[] = {
        HttpReply::HangUpAfter(""),       HttpReply::HangUpAfter("not HTTP at all\r\n\r\n"),
        HttpReply::HangUpAfter(halfBody), HttpReply::StallAfter("HTTP/1.1 200 OK\r\n\r\nno end in sight"),
        HttpReply::StallAfter(""),        HttpReply::StallAfter(halfBody),
    };
    for (const HttpReply& reply : REPLIES)
    {
        const CLoopbackServer server(reply);
        EXPECT_FALSE(Probe(server.Url(), reply.stalls ? std::optional(SHORT_TIMEOUT_MS) : std::nullopt))
            << reply.bytes << (reply.stalls ? " (stalls)" : "");
    }

    const CRefusingPort refusing;
    EXPECT_FALSE(Probe(refusing.Url()));
    EXPECT_THAT(TakeErrorReports(), IsEmpty());
}

TEST(Reachability, FollowsARedirectAndReportsThatItsHostIsNotPinned)
{
    const CLoopbackServer last;
    const CLoopbackServer first(HttpReply::Redirect(last.Url() + L"/moved"));
    SetReachabilityUrl(first.Url() + L"/probe?a=1");

    EXPECT_TRUE(IsInternetReachable());
    EXPECT_THAT(first.Requests(), ElementsAre(StartsWith("POST /probe?a=1 ")));
    EXPECT_THAT(last.Requests(), ElementsAre(StartsWith("POST /moved ")));
    EXPECT_THAT(TakeEvents(), ElementsAre("24300 7 A=3 B=0 M=4294967295 R=4294967295 O=1 V=0 W=0 I=127.0.0.1 J=0 K=0"));
}

TEST(HttpClient, GoesToTheBuiltInServerWhenTheStoreOpensItsKeyAsNothing)
{
    const CLoopbackServer server;
    SetReachabilityUrl(server.Url() + L"/configured");
    const ::Ref<cf::ISettingsManager> store =
        MakeObject<CStoreWithFault>(true, LostKey{}, LostKey{REACHABILITY_KEY, OBJ_OK});
    const auto standIn = HandBackInsteadOf(cf::OBJID_SettingsManager, *store);

    CWindowsReplay windows(server.Port(), {{DEFAULT_REACHABILITY_URL}});
    EXPECT_TRUE(IsInternetReachable(windows));
    EXPECT_THAT(server.Requests(), ElementsAre(StartsWith("POST / ")));
}

TEST(HttpClient, GoesToTheBuiltInServerWhenItsSettingIsEmptyOrNoAddress)
{
    for (const wchar_t* setting : {L"", L"no URL", L"ftp://files.example/probe", L"http:///probe"})
    {
        const CLoopbackServer server;
        SetReachabilityUrl(setting);
        CWindowsReplay windows(server.Port(), {{DEFAULT_REACHABILITY_URL}});
        EXPECT_TRUE(IsInternetReachable(windows)) << ToUtf8(setting);
        EXPECT_THAT(server.Requests(), ElementsAre(StartsWith("POST / "))) << ToUtf8(setting);
    }
}

TEST(HttpClient, KnowsItsRequestsFromSendToClose)
{
    const CLoopbackServer server(HttpReply::Status(200, "body"));
    CObservedWinHttp winHttp;
    CWinHttpClient client(winHttp);
    HINTERNET request = &client;
    EXPECT_EQ(client.SendRequest(request), NOT_READY);
    EXPECT_EQ(request, &client);

    cf::Bytes body;
    ASSERT_EQ(client.Open(TargetOf(server)), S_OK);
    ASSERT_EQ(client.SendRequest(request), S_OK);
    ASSERT_TRUE(WinHttpReceiveResponse(client.FindRequest(request), nullptr));
    EXPECT_EQ(client.ReadResponse(request, body), S_OK);
    EXPECT_THAT(body, ElementsAre('b', 'o', 'd', 'y'));

    EXPECT_EQ(client.CloseRequest(request), S_OK);
    EXPECT_EQ(client.CloseRequest(request), S_FALSE);
    EXPECT_EQ(client.ReadResponse(request, body), E_INVALIDARG);
    EXPECT_THAT(body, IsEmpty());

    ASSERT_EQ(client.SendRequest(request), S_OK);
    ASSERT_EQ(client.Open(TargetOf(server)), S_OK);
    EXPECT_EQ(client.FindRequest(request), nullptr);
    EXPECT_THAT(winHttp.openHandles, SizeIs(2));

    EXPECT_EQ(client.Close(), S_OK);
    EXPECT_EQ(client.Close(), NOT_READY);
    EXPECT_THAT(winHttp.openHandles, IsEmpty());
}

TEST(HttpClient, RequestIdsBeginWithTheProductId)
{
    const CLoopbackServer server;
    const auto newId = [&] {
        CWinHttpClient client;
        HINTERNET request = nullptr;
        client.Open(TargetOf(server));
        client.SendRequest(request);
        return ToUtf8(client.GetRequestId(request).value_or(L""));
    };
    EXPECT_THAT(newId(), AllOf(MatchesRegex("tova-\\w+"), SizeIs(37)));

    const auto useId = [](const std::wstring& id) {
        const auto size = static_cast<DWORD>((id.size() + 1) * sizeof(wchar_t));
        return RegSetKeyValueW(HKEY_LOCAL_MACHINE, L"Software\\Corvan", L"PRODUCTID", REG_SZ, id.c_str(), size);
    };
    ASSERT_EQ(useId(L"Suite_7"), 0);
    EXPECT_THAT(newId(), StartsWith("suite_7-"));
    ASSERT_EQ(useId(std::wstring(300, L'S')), 0);
    EXPECT_THAT(newId(), StartsWith(std::string(300, 's') + "-"));
}

TEST(HttpClient, FallsBackToTheProtocolsThatWindowsKnows)
{
    using Options = std::vector<std::pair<DWORD, DWORD>>;
    const std::pair<DWORD, Options> CASES[] = {
        {0xA80, {{84, 0xA80}, {2, 30'000}}},
        {0x280, {{84, 0xA80}, {84, 0x280}, {2, 30'000}}},
        {0x80, {{84, 0xA80}, {84, 0x280}, {84, 0x80}, {2, 30'000}}},
        {0, {{84, 0xA80}, {84, 0x280}, {84, 0x80}}},
    };
    for (auto [known, options] : CASES)
    {
        CObservedWinHttp winHttp;
        winHttp.knownProtocols = known;
        CWinHttpClient client(winHttp);
        EXPECT_EQ(client.Open({L"127.0.0.1"}), known ? S_OK : E_INVALIDARG);
        EXPECT_THAT(winHttp.openHandles, SizeIs(known ? 2 : 0));

        options.insert(options.begin(), {{3, 30'000}, {5, 30'000}, {6, 30'000}});
        EXPECT_EQ(winHttp.numericOptions, options);
    }
}

TEST(HttpClient, ChecksTheCertificatesOfPinnedHostsOnItsRoute)
{
    const CTestChain genuine, forged;
    genuine.Configure({.pin = CTestChain::Issuer});

    using Hop = CWindowsReplay::Hop;
    const Hop plain{L"http://plain.test"}, unpinned{L"https://unpinned.test", &forged.Certificate()};
    const Hop pinned{L"https://www.pinned.test/a", &genuine.Certificate()}, impostor{pinned.url, &forged.Certificate()};
    const struct
    {
        const char* what;
        std::vector<Hop> route;
        bool isSent;
        const char* event;
        size_t reports;
    } CASES[] = {
        {"the pinned key", {pinned}, true, nullptr, 0},
        {"another key", {impostor}, false, "24300 4 A=1 B=0 M=2 R=1 O=0 V=1 W=3 X=www.pinned.test", 1},
        {"a host that is not pinned", {unpinned}, true, nullptr, 0},
        {"redirected to the pinned key", {plain, pinned}, true, nullptr, 0},
        {"redirected to another key", {plain, impostor}, false, "24300 4 A=1 ", 1},
        {"redirected off the list", {pinned, unpinned}, true, "24300 7 A=3 ", 0},
        {"a secure failure", {{pinned.url, pinned.certificate, 0x20}}, false, "24300 0 A=2 B=32 M=2 ", 1},
        {"no certificate",
         {{pinned.url}},
         true,
         "24300 2 A=1 B=0 M=4294967295 R=4294967295 O=0 V=0 W=0 I=192.0.2.7 J=80072EF3 K=0",
         1},
    };
    for (const auto& row : CASES)
    {
        SCOPED_TRACE(row.what);
        const CLoopbackServer server;
        CWindowsReplay windows(server.Port(), row.route);
        SetReachabilityUrl(row.route.front().url);

        EXPECT_EQ(IsInternetReachable(windows), row.isSent);
        EXPECT_THAT(server.Requests(), SizeIs(row.isSent ? 1 : 0));
        EXPECT_EQ(windows.requestFlags, row.route.front().url == plain.url ? 0x100u : 0x800100u);
        EXPECT_THAT(TakeEvents(),
                    Conditional(row.event, ElementsAre(StartsWith(row.event ? row.event : "")), IsEmpty()));
        EXPECT_THAT(TakeErrorReports(), SizeIs(row.reports));
    }
}

TEST(HttpClient, ChecksTheCertificateOfARequestThatCannotTellItsUrlOrItsSecurity)
{
    const CTestChain genuine, forged;
    genuine.Configure({.pin = CTestChain::Issuer});
    using Hop = CWindowsReplay::Hop;
    const Hop impostor{L"https://www.pinned.test/a", &forged.Certificate()};
    const Hop genuineHop{impostor.url, &genuine.Certificate()}, plain{L"http://www.pinned.test/a"};
    const struct
    {
        const char* what;
        std::vector<Hop> route;
        DWORD hidden;
        bool isSent;
    } CASES[] = {
        {"its URL", {impostor}, WINHTTP_OPTION_URL, false},
        {"its security", {impostor}, WINHTTP_OPTION_SECURITY_FLAGS, false},
        {"its security after a redirect from plain text", {plain, impostor}, WINHTTP_OPTION_SECURITY_FLAGS, false},
        {"the security of plain text", {plain}, WINHTTP_OPTION_SECURITY_FLAGS, true},
        {"the security of plain text after a redirect", {genuineHop, plain}, WINHTTP_OPTION_SECURITY_FLAGS, true},
    };
    for (const auto& row : CASES)
    {
        SCOPED_TRACE(row.what);
        const CLoopbackServer server;
        CWindowsReplay windows(server.Port(), row.route);
        windows.hiddenOption = row.hidden;
        SetReachabilityUrl(row.route.front().url);
        EXPECT_EQ(IsInternetReachable(windows), row.isSent);
        EXPECT_THAT(server.Requests(), SizeIs(row.isSent ? 1 : 0));
        EXPECT_THAT(TakeEvents(), Conditional(row.isSent, IsEmpty(), ElementsAre(StartsWith("24300 4 A=1 "))));
        EXPECT_THAT(TakeErrorReports(), SizeIs(row.isSent ? 0 : 1));
    }
}

TEST(HttpClient, ChecksAPinnedHostThatARedirectReachesFromOneThatIsNot)
{
    const CTestChain genuine, forged;
    genuine.Configure({.pin = CTestChain::Issuer});

    using Hop = CWindowsReplay::Hop;
    const Hop plain{L"http://plain.test"}, unpinned{L"https://unpinned.test", &forged.Certificate()};
    const Hop impostor{L"https://www.pinned.test/a", &forged.Certificate()};
    const Hop absolute{L"https://www.pinned.test./a", &forged.Certificate()};
    const std::pair<const char*, std::vector<Hop>> CASES[] = {
        {"through a host off the list", {plain, unpinned, impostor}},
        {"from a secure host off the list", {unpinned, impostor}},
        {"by a name that ends with a dot", {plain, absolute}},
    };
    for (const auto& [what, route] : CASES)
    {
        SCOPED_TRACE(what);
        const CLoopbackServer server;
        CWindowsReplay windows(server.Port(), route);
        SetReachabilityUrl(route.front().url);

        EXPECT_FALSE(IsInternetReachable(windows));
        EXPECT_THAT(server.Requests(), IsEmpty());
        EXPECT_THAT(TakeEvents(), Contains(StartsWith("24300 4 A=1 ")));
        TakeErrorReports();
    }
}

TEST(HttpClient, ChecksAPinnedHostAfterOneThatWasNot)
{
    const CTestChain forged;
    forged.Configure({});
    const CLoopbackServer server;
    CWindowsReplay windows(server.Port(), {{L"https://www.pinned.test", &forged.Certificate()}});
    CWinHttpClient client(windows);
    HINTERNET request = nullptr;

    ASSERT_EQ(client.Open({.host = L"unpinned.test", .secure = true}), S_OK);
    ASSERT_EQ(client.Open({.host = L"www.pinned.test", .secure = true}), S_OK);
    EXPECT_EQ(client.SendRequest(request), Win32Result(ERROR_WINHTTP_OPERATION_CANCELLED));
}

#include "TestChain.h"
#include "WindowsReplay.h"

#include "module/TextUtilities.h"
#include "telemetry/http/Reachability.h"
#include "telemetry/http/WinHttpClient.h"
#include "tests/support/LoopbackServer.h"

using namespace testing;

namespace
{
constexpr const wchar_t* PROXY_KEY = L"Connections\\Proxy\\HTTP";
constexpr DWORD ON = 1, OFF = 0;

const SettingValues DETECT = {{L"Auto_Detect_DHCP_Enabled", ON}};
const SettingValues SCRIPT = {{L"Auto_Config_Enabled", ON}, {L"Auto_Config_URL", L"pac"}};
const SettingValues MANUAL = {{L"Manual_Proxy_Enabled", ON}, {L"Manual_Proxy_Server", L"gate"}};
const SettingValues LOGIN = {{L"Username", L"proxy-user"}, {L"Password", L"open-sesame"}};

void StoreProxy(const std::vector<SettingValues>& parts)
{
    SharedStore()->DeleteKey(PROXY_KEY);
    for (const SettingValues& values : parts)
        StoreValues(PROXY_KEY, values);
}

SettingValues Only(const wchar_t* name, SettingValues::value_type::second_type value)
{
    return {{name, std::move(value)}};
}
} // namespace

TEST(Proxy, TheFirstThatIsFoundIsUsedAndNoneStopsARequest)
{
    constexpr DWORD DHCP_WORKS = WINHTTP_AUTOPROXY_AUTO_DETECT, SCRIPT_WORKS = WINHTTP_AUTOPROXY_CONFIG_URL;
    const std::string askDhcp = "ask dhcp for http://probe.test/p", askScript = "ask pac for http://probe.test/p";
    const struct
    {
        const char* what;
        std::vector<SettingValues> settings;
        DWORD workingLookups;
        Texts calls;
    } CASES[] = {
        {"no settings", {}, 0, {}},
        {"detected", {DETECT, SCRIPT, MANUAL, LOGIN}, DHCP_WORKS | SCRIPT_WORKS, {askDhcp, "use detected"}},
        {"scripted", {DETECT, SCRIPT, MANUAL, LOGIN}, SCRIPT_WORKS, {askDhcp, askScript, "use scripted"}},
        {"manual",
         {DETECT, SCRIPT, MANUAL, LOGIN},
         0,
         {askDhcp, askScript, "use gate:80", "as proxy-user:open-sesame"}},
        {"none found", {DETECT, SCRIPT}, 0, {askDhcp, askScript}},
        {"an empty script URL", {SCRIPT, Only(L"Auto_Config_URL", L"")}, SCRIPT_WORKS, {}},
        {"switched off", {MANUAL, Only(L"Manual_Proxy_Enabled", OFF)}, 0, {}},
        {"no server", {DETECT, Only(L"Manual_Proxy_Enabled", ON)}, 0, {askDhcp}},
        {"an empty server", {MANUAL, Only(L"Manual_Proxy_Server", L"")}, 0, {}},
        {"a port", {MANUAL, Only(L"Manual_Proxy_Port", DWORD{3128})}, 0, {"use gate:3128"}},
        {"port 0", {MANUAL, Only(L"Manual_Proxy_Port", DWORD{0})}, 0, {"use gate"}},
        {"a user without a password", {MANUAL, Only(L"Username", L"u")}, 0, {"use gate:80"}},
        {"an unreadable value spoils all", {DETECT, MANUAL, Only(L"Manual_Proxy_Port", L"x")}, DHCP_WORKS, {}},
    };
    const CLoopbackServer server;
    SetReachabilityUrl(L"http://probe.test/p");
    for (const auto& row : CASES)
    {
        SCOPED_TRACE(row.what);
        StoreProxy(row.settings);
        CWindowsReplay windows(server.Port());
        windows.workingLookups = row.workingLookups;

        EXPECT_TRUE(IsInternetReachable(windows));
        EXPECT_EQ(windows.proxyCalls, row.calls);
    }

    StoreProxy({MANUAL, LOGIN});
    CWindowsReplay refusing(server.Port());
    refusing.proxyResult = E_INVALIDARG;
    EXPECT_TRUE(IsInternetReachable(refusing));
    EXPECT_THAT(refusing.proxyCalls, ElementsAre("use gate:80"));

    bool isConfigured = false;
    EXPECT_EQ(CWinHttpClient::IsProxyConfigured(isConfigured), S_OK);
    EXPECT_TRUE(isConfigured);
}

TEST(Proxy, ThePasswordIsInNoTraceAndNoReport)
{
    CTraceCapture traces;

    const CTestChain forged;
    const CLoopbackServer server;
    forged.Configure({});
    StoreProxy({DETECT, SCRIPT, MANUAL, LOGIN});
    SetReachabilityUrl(L"https://www.pinned.test");
    CWindowsReplay windows(server.Port(), {{L"https://www.pinned.test", &forged.Certificate()}});
    EXPECT_FALSE(IsInternetReachable(windows));
    traces.Stop();

    const std::string inAttachments = ToUtf8(ToHexString({reinterpret_cast<const BYTE*>("sesame"), 6}));
    EXPECT_THAT(windows.proxyCalls, Contains("as proxy-user:open-sesame"));
    EXPECT_THAT(traces.Text(), AllOf(HasSubstr("proxy-user"), Not(HasSubstr("sesame"))));
    EXPECT_THAT(ErrorReports(),
                AllOf(HasSubstr("Cert Analysis"), Not(HasSubstr("sesame")), Not(HasSubstr(inAttachments))));
    EXPECT_THAT(TakeEvents(), ElementsAre(Not(HasSubstr("sesame"))));
}

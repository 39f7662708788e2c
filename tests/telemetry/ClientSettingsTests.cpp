#include "TelemetrySupport.h"

#include "telemetry/http/ClientSettings.h"
#include "telemetry/http/PinReports.h"

using namespace std::chrono_literals;
using namespace testing;
using tqkLib::http::CClientSettings;

TEST(ClientSettings, TheShippedFileIsCompleteAndPinsNothing)
{
    CClientSettings settings;
    PinPolicy policy;
    KeyTexts keys{{L"stale", L"00"}};
    std::vector<CStringW> domains;
    DWORD limit = 0;

    ASSERT_EQ(settings.Load(), S_OK);
    EXPECT_EQ(settings.GetPolicyModes(policy), S_OK);
    EXPECT_EQ(settings.GetWellKnownRoots(keys), S_OK);
    EXPECT_EQ(settings.GetPins(keys), S_OK);
    EXPECT_EQ(settings.GetWhiteList(domains), S_OK);
    EXPECT_EQ(settings.GetMaxPingsForDailyPeriod(limit), S_OK);

    EXPECT_EQ(policy.mode, PinMode::Off);
    EXPECT_THAT(keys, IsEmpty());
    EXPECT_THAT(domains, IsEmpty());
}

TEST(ClientSettings, WhatCannotBeReadFailsAndLeavesTheOutputAlone)
{
    CClientSettings settings;
    PinPolicy policy;
    KeyTexts keys{{L"kept", L"00"}};

    WriteClientSettings("[Pins]\nA=\"AB\"\nB=5\n[Policies]\nMode=2\n");
    ASSERT_EQ(settings.Load(), S_OK);
    EXPECT_HRESULT_FAILED(settings.GetPins(keys));
    EXPECT_EQ(settings.GetWellKnownRoots(keys), HR_NOT_FOUND);
    EXPECT_EQ(settings.GetPolicyModes(policy), HR_NOT_FOUND);
    EXPECT_THAT(keys, ElementsAre(Key(CStringW(L"kept"))));
    EXPECT_EQ(policy.mode, PinMode::Report);

    WriteClientSettings("[Policies]\nMode=2\nRootCheckMode=0\n");
    ASSERT_EQ(settings.Load(), S_OK);
    EXPECT_EQ(settings.GetPolicyModes(policy), S_OK) << "a second load must not answer from the first file's key";

    DeleteFileW(DataPath(L"http\\client.dat"));
    EXPECT_EQ(settings.Load(), HR_TIMEOUT);
    SetEnvironmentVariableW(L"CF_DATADIR", L"-");
    EXPECT_EQ(settings.Load(), Win32Result(ERROR_BAD_PATHNAME));
}

TEST(SettingsHelper, WrittenKeysAreSavedTogetherWhenItEnds)
{
    using enum CSettingsHelper::Absent;
    {
        CSettingsHelper helper;
        DWORD value = 0;
        EXPECT_EQ(helper.SetDword(L"n", 1), E_NOINTERFACE);
        EXPECT_EQ(helper.OpenKey(L""), E_INVALIDARG);
        EXPECT_EQ(helper.OpenKey(L"First"), HR_NOT_FOUND);

        EXPECT_EQ(helper.OpenKey(L"First", Create), S_OK);
        EXPECT_EQ(helper.SetDword(L"n", 1), S_OK);

        ::Ref<cf::ISettingsTransaction> transaction;
        EXPECT_EQ(helper.BeginTransaction(transaction), S_OK);
        EXPECT_EQ(helper.OpenKey(L"Second", Create), S_OK);
        EXPECT_EQ(helper.SetQword(L"n", 2), S_OK);

        EXPECT_EQ(helper.OpenKey(L"First"), S_OK);
        EXPECT_EQ(helper.GetDword(L"n", value), S_OK);
        EXPECT_FALSE(cf::ReadDword(*FindKey(L"First"), L"n"));
        EXPECT_FALSE(FindKey(L"Second"));
    }
    EXPECT_EQ(cf::ReadDword(*FindKey(L"First"), L"n"), 1u);
    EXPECT_EQ(cf::ReadQword(*FindKey(L"Second"), L"n"), 2u);
}

TEST(DailyLimit, CountsReportsInPeriodsOf24Hours)
{
    constexpr std::chrono::seconds START = 1'700'000'000s;
    constexpr struct
    {
        const char* what;
        DWORD limit;
        std::chrono::milliseconds now;
        bool allowed;
        DWORD count;
        std::chrono::seconds periodStart;
    } STEPS[] = {
        {"the first ever", 2, START + 500ms, true, 1, START},
        {"the last of the period", 2, START + 1h, true, 2, START},
        {"one too many", 2, START + 24h - 1ms, false, 2, START},
        {"a new period", 2, START + 24h, true, 1, START + 24h},
        {"switched off", 0, START + 100h, false, 1, START + 24h},
        {"the clock set back", 2, START - 100h, true, 2, START + 24h},
        {"still in that period", 2, START, false, 2, START + 24h},
        {"a raised limit", 3, START + 25h, true, 3, START + 24h},
    };
    for (const auto& step : STEPS)
    {
        SCOPED_TRACE(step.what);
        WriteClientSettings("[Telemetry]\nMaxPingsForDailyPeriod=" + std::to_string(step.limit));
        EXPECT_EQ(AllowDailyPing(PingTime(step.now)), step.allowed);

        const auto counters = FindKey(L"Dynamic\\TQKClient\\HTTPClient");
        EXPECT_EQ(cf::ReadDword(*counters, L"CurrentDailyPingCount"), step.count);
        EXPECT_EQ(cf::ReadQword(*counters, L"LastInitPingTime"), static_cast<uint64_t>(step.periodStart.count()));
    }

    WriteClientSettings("[Telemetry]\n");
    EXPECT_FALSE(AllowDailyPing(PingTime(START + 1000h)));
}

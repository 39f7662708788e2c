#include "TelemetrySupport.h"

#include "telemetry/http/ClientSettings.h"
#include "telemetry/http/PinReports.h"
#include "tests/support/EmptyHandedFactory.h"

using namespace std::chrono_literals;
using namespace testing;
using tqkLib::http::CClientSettings;

namespace
{
// A key of the settings file whose store lists its values as nothing, with success.
class CKeyListingNothing final : public CCountedObject<cf::ISettingsKey>
{
public:
    explicit CKeyListingNothing(::Ref<cf::ISettingsKey> real) : m_spReal(std::move(real)) {}

    OBJRESULT GetDword(const wchar_t* name, DWORD* out) override { return m_spReal->GetDword(name, out); }
    OBJRESULT SetDword(const wchar_t* name, DWORD value) override { return m_spReal->SetDword(name, value); }
    OBJRESULT GetQword(const wchar_t* name, uint64_t* out) override { return m_spReal->GetQword(name, out); }
    OBJRESULT SetQword(const wchar_t* name, uint64_t value) override { return m_spReal->SetQword(name, value); }
    OBJRESULT GetString(const wchar_t* name, wchar_t* buffer, DWORD* size) override
    {
        return m_spReal->GetString(name, buffer, size);
    }
    OBJRESULT SetString(const wchar_t* name, const wchar_t* text) override { return m_spReal->SetString(name, text); }
    OBJRESULT DeleteValue(const wchar_t* name) override { return m_spReal->DeleteValue(name); }
    OBJRESULT EnumerateValues(cf::ISettingsValueList** out) override
    {
        *out = nullptr;
        return OBJ_OK;
    }
    OBJRESULT EnumerateSubkeys(cf::IObjectList** out) override { return m_spReal->EnumerateSubkeys(out); }

private:
    const ::Ref<cf::ISettingsKey> m_spReal;
};

// The store of the client's settings file as a faulty edition may have it: it answers success and hands back nothing
// for the values of a key and for a transaction.
class CFileStoreOfNothing final : public CCountedObject<cf::ISettingsManager, cf::ISettingsTransactions>
{
public:
    OBJRESULT CreateKey(const wchar_t* path, cf::ISettingsKey** out) override
    {
        return Wrapped(m_spReal->CreateKey(path, out), out);
    }
    OBJRESULT OpenKey(const wchar_t* path, cf::ISettingsKey** out) override
    {
        return Wrapped(m_spReal->OpenKey(path, out), out);
    }
    OBJRESULT SaveKey(cf::ISettingsKey*) override { return OBJERR_NOTIMPL; }
    OBJRESULT DeleteKey(const wchar_t* path) override { return m_spReal->DeleteKey(path); }
    OBJRESULT DeleteKeyIfEmpty(const wchar_t* path) override { return m_spReal->DeleteKeyIfEmpty(path); }
    OBJRESULT OpenDatabase(const wchar_t* path, DWORD mode, void* reserved) override
    {
        return m_spReal->OpenDatabase(path, mode, reserved);
    }
    OBJRESULT CloseDatabase() override { return m_spReal->CloseDatabase(); }
    OBJRESULT BeginTransaction(cf::ISettingsTransaction** out) override
    {
        *out = nullptr;
        return OBJ_OK;
    }

private:
    static OBJRESULT Wrapped(OBJRESULT result, cf::ISettingsKey** out)
    {
        if (SUCCEEDED(result) && *out)
            MakeObject<CKeyListingNothing>(::Ref<cf::ISettingsKey>::Adopt(*out)).CopyTo(out);
        return result;
    }

    void* FindInterface(const GUID& iid) override
    {
        return CImplements::FindInterface(iid == cf::IID_SettingsFileTransactions ? cf::ISettingsTransactions::ID
                                                                                  : iid);
    }

    ::Ref<cf::ISettingsManager> RealStore()
    {
        ::Ref<cf::ISettingsManager> store;
        EXPECT_OK(cf::CreateObject(cf::OBJID_SettingsFileStore, store));
        return store;
    }

    const ::Ref<cf::ISettingsManager> m_spReal = RealStore();
};
} // namespace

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

TEST(SettingsHelper, FailsWhereTheStoreAnswersSuccessWithNothing)
{
    const ::Ref<cf::ISettingsManager> store = MakeObject<CFileStoreOfNothing>();
    const auto standIn = HandBackInsteadOf(cf::OBJID_SettingsFileStore, *store);
    WriteClientSettings("[Pins]\nA=\"AB\"\n");

    CClientSettings settings;
    KeyTexts keys{{L"kept", L"00"}};
    ASSERT_EQ(settings.Load(), S_OK);
    EXPECT_EQ(settings.GetPins(keys), E_NOINTERFACE);
    EXPECT_THAT(keys, ElementsAre(Key(CStringW(L"kept"))));

    CSettingsHelper helper;
    ASSERT_EQ(helper.LoadClientSettingsFile(), S_OK);
    for (const wchar_t* path : {L"A", L"B"})
    {
        EXPECT_EQ(helper.OpenKey(path, CSettingsHelper::Absent::Create), S_OK);
        EXPECT_EQ(helper.SetDword(L"n", 1), S_OK);
    }
    EXPECT_EQ(helper.FlushQueuedKeys(), E_NOINTERFACE);
    const auto reports = TakeErrorReports();
    ASSERT_THAT(reports, SizeIs(1));
    EXPECT_EQ(reports[0]["code"], "0x80010200");
    EXPECT_EQ(reports[0]["kind"], 1);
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

TEST(DailyLimit, AStartLaterThanTheClockCanHoldBeginsANewPeriod)
{
    constexpr std::chrono::seconds NOW = 1'700'000'000s;
    const CStringW counters = L"Dynamic\\TQKClient\\HTTPClient";
    StoreValues(counters, {{L"LastInitPingTime", uint64_t{1} << 40}});
    EXPECT_EQ(CClientSettings::GetLastInitPingTime(), PingTime());

    WriteClientSettings("[Telemetry]\nMaxPingsForDailyPeriod=1\n");
    EXPECT_TRUE(AllowDailyPing(PingTime(NOW)));
    EXPECT_EQ(cf::ReadQword(*FindKey(counters), L"LastInitPingTime"), static_cast<uint64_t>(NOW.count()));
}

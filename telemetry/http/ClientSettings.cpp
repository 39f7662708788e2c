/*
 * Reads the HTTP client's policy, pins and limits from the settings file, and keeps the ping
 * counters in a separate store. Load must succeed before the non-static getters are used; each of
 * them opens its key first, since values are read from the key opened last. The static counter
 * methods open a store of their own on every call and need no Load. List getters build their
 * result aside and replace the output only when everything was read.
 */
#include "ClientSettings.h"

#include <cf/Guard.h>

namespace tqkLib::http
{
namespace
{
constexpr const wchar_t* COUNTERS_KEY = L"Dynamic\\TQKClient\\HTTPClient";
constexpr const wchar_t* PERIOD_START_VALUE = L"LastInitPingTime";
constexpr const wchar_t* PING_COUNT_VALUE = L"CurrentDailyPingCount";

// What a clock can express; a later start in the store would overflow it.
constexpr auto LATEST_PERIOD_START = std::chrono::floor<std::chrono::seconds>(PingTime::duration::max());
} // namespace

HRESULT CClientSettings::Load() noexcept
{
    return TraceIfFailed(m_settings.LoadClientSettingsFile());
}

HRESULT CClientSettings::GetPolicyModes(PinPolicy& out) noexcept
{
    // Both values are read into locals, so a missing second one does not leave a half-changed
    // policy.
    DWORD mode = 0, rootCheck = 0;
    RETURN_IF_FAILED(m_settings.OpenKey(L"Policies"));
    RETURN_IF_FAILED(m_settings.GetDword(L"Mode", mode));
    RETURN_IF_FAILED(m_settings.GetDword(L"RootCheckMode", rootCheck));
    out = {PinMode{mode}, RootCheckMode{rootCheck}};
    return S_OK;
}

HRESULT CClientSettings::GetPins(KeyTexts& out) noexcept
{
    return ReadKeyTexts(L"Pins", out);
}

HRESULT CClientSettings::GetWellKnownRoots(KeyTexts& out) noexcept
{
    return ReadKeyTexts(L"WellKnownRoots", out);
}

HRESULT CClientSettings::GetWhiteList(std::vector<CStringW>& out) noexcept
{
    return Guarded([&] {
        NamedTexts entries;
        RETURN_IF_FAILED_EXPECTED(ReadTexts(L"WhiteList", entries));

        std::vector<CStringW> domains;
        // The entry names serve only to read the values; the domains keep the order in which they
        // were enumerated.
        for (auto& [name, domain] : entries)
            domains.push_back(std::move(domain));
        out = std::move(domains);
        return S_OK;
    });
}

HRESULT CClientSettings::GetMaxPingsForDailyPeriod(DWORD& out) noexcept
{
    RETURN_IF_FAILED(m_settings.OpenKey(L"Telemetry"));
    return TraceIfFailed(m_settings.GetDword(L"MaxPingsForDailyPeriod", out));
}

HRESULT CClientSettings::ReadTexts(const wchar_t* path, NamedTexts& out)
{
    std::vector<SettingsValueEntry> values;
    RETURN_IF_FAILED(m_settings.OpenKey(path));
    RETURN_IF_FAILED(m_settings.EnumerateValues(values));

    // One unreadable value fails the whole list, since a list silently short of a pin could make a
    // valid server look unpinned. Entries read before the failure remain in `out`, so callers pass
    // a local.
    for (const SettingsValueEntry& value : values)
    {
        CStringW text;
        if (const HRESULT result = m_settings.GetString(value.name, text); FAILED(result))
        {
            TraceError(L"Cannot read %s of %s: 0x%08X", value.name, path, result);
            return result;
        }
        out.emplace_back(value.name, std::move(text));
    }
    return S_OK;
}

HRESULT CClientSettings::ReadKeyTexts(const wchar_t* path, KeyTexts& out) noexcept
{
    return Guarded([&] {
        NamedTexts entries;
        RETURN_IF_FAILED_EXPECTED(ReadTexts(path, entries));
        // The map sorts by entry name and keeps the first of two equal names. The same key under
        // two names stays twice, which does no harm to a lookup by value.
        out = KeyTexts(entries.begin(), entries.end());
        return S_OK;
    });
}

PingTime CClientSettings::GetLastInitPingTime() noexcept
{
    CSettingsHelper store;
    uint64_t seconds = 0;
    if (SUCCEEDED(store.OpenKey(COUNTERS_KEY)))
        store.GetQword(PERIOD_START_VALUE, seconds);
    // The comparison is unsigned and comes before the conversion, which would overflow. With ticks
    // of 100 ns the limit is 922337203685 seconds; one more reads as the epoch, just like a value
    // that was never set.
    return seconds > uint64_t{LATEST_PERIOD_START.count()} ? PingTime() : PingTime(std::chrono::seconds(seconds));
}

HRESULT CClientSettings::SetLastInitPingTime(PingTime time) noexcept
{
    // Fractions of a second are cut off. A time before the epoch is negative and becomes a huge
    // unsigned number, which GetLastInitPingTime reads back as the epoch.
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(time.time_since_epoch());
    CSettingsHelper store;
    RETURN_IF_FAILED(store.OpenKey(COUNTERS_KEY, CSettingsHelper::Absent::Create));
    RETURN_IF_FAILED(store.SetQword(PERIOD_START_VALUE, static_cast<uint64_t>(seconds.count())));
    return store.FlushQueuedKeys();
}

DWORD CClientSettings::GetCurrentDailyPingCount() noexcept
{
    CSettingsHelper store;
    DWORD count = 0;
    // A store that cannot be opened gives 0, the same as no pings yet.
    if (SUCCEEDED(store.OpenKey(COUNTERS_KEY)))
        store.GetDword(PING_COUNT_VALUE, count);
    return count;
}

HRESULT CClientSettings::SetCurrentDailyPingCount(DWORD count) noexcept
{
    CSettingsHelper store;
    RETURN_IF_FAILED(store.OpenKey(COUNTERS_KEY, CSettingsHelper::Absent::Create));
    RETURN_IF_FAILED(store.SetDword(PING_COUNT_VALUE, count));
    return store.FlushQueuedKeys();
}
} // namespace tqkLib::http

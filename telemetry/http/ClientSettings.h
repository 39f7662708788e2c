#pragma once

#include "LifetimeTrace.h"
#include "SettingsHelper.h"

#include <chrono>

// Any value but Off and Enforce only reports.
enum class PinMode : DWORD
{
    Off = 0,
    Report = 1,
    Enforce = 2,
};

// Any value but AcceptPrivateRoots requires a pin.
enum class RootCheckMode : DWORD
{
    AcceptPrivateRoots = 0,
    RequirePin = 1,
};

struct PinPolicy
{
    PinMode mode = PinMode::Report;
    RootCheckMode rootCheck = RootCheckMode::RequirePin;
};

// Public keys in hexadecimal digits, by the names of their entries.
using KeyTexts = std::map<CStringW, CStringW>;

using PingTime = std::chrono::system_clock::time_point;

namespace tqkLib::http
{
// The HTTP client's settings, made and loaded afresh for each decision. The program has no default for anything in
// the file: what is absent fails its getter, which then leaves the output as it was.
class CClientSettings
{
public:
    static constexpr const wchar_t* TRACE_NAME = L"tqkLib::http::CClientSettings";

    HRESULT Load() noexcept;

    HRESULT GetPolicyModes(PinPolicy& out) noexcept;
    HRESULT GetPins(KeyTexts& out) noexcept;
    HRESULT GetWellKnownRoots(KeyTexts& out) noexcept;
    HRESULT GetWhiteList(std::vector<CStringW>& out) noexcept;
    HRESULT GetMaxPingsForDailyPeriod(DWORD& out) noexcept;

    // These live in the suite's shared store and are 0 until they are set. The time keeps whole seconds.
    static PingTime GetLastInitPingTime() noexcept;
    static HRESULT SetLastInitPingTime(PingTime time) noexcept;
    static DWORD GetCurrentDailyPingCount() noexcept;
    static HRESULT SetCurrentDailyPingCount(DWORD count) noexcept;

private:
    using NamedTexts = std::vector<std::pair<CStringW, CStringW>>;

    HRESULT ReadTexts(const wchar_t* path, NamedTexts& out);
    HRESULT ReadKeyTexts(const wchar_t* path, KeyTexts& out) noexcept;

    CLifetimeTrace<CClientSettings> m_lifetime;
    CSettingsHelper m_settings;
};
} // namespace tqkLib::http

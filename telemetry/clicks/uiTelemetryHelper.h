#pragma once

#include "module/ModuleLoader.h"

#include <cf/Sync.h>

#include <map>

// Milliseconds since 1970, UTC.
using ClickTime = uint64_t;

ClickTime CurrentClickTime() noexcept;

// Adds one element's clicks to the counters in the store. A key or value that cannot be written is traced and left
// out; the rest is written all the same.
void WriteClicks(cf::ISettingsManager& store, const CStringW& elementId, const std::vector<ClickTime>& times) noexcept;

// Counts the clicks of one card until it closes; the telemetry worker collects them from the settings store.
// Safe to use from any thread. Clicks that were never flushed end with the object.
class uiTelemetryHelper
{
public:
    // `elementId` is the element's "telemetry" attribute; none is ignored.
    void RecordHit(const wchar_t* elementId, ClickTime time = CurrentClickTime()) noexcept;

    // S_FALSE when there was nothing to write. The clicks are forgotten whatever the outcome.
    HRESULT Flush() noexcept;

private:
    using ClickTable = std::map<CStringW, std::vector<ClickTime>>;

    ClickTable TakeClicks();
    HRESULT ConnectToStore();

    cf::CCriticalSection m_tableLock;
    ClickTable m_clicks;

    cf::CCriticalSection m_storeLock;
    CTrustedModuleLoader m_settingsLibrary{LIBRARY_SETTINGS};
    Ref<cf::ISettingsManager> m_spStore;
};

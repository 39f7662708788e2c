#include "uiTelemetryHelper.h"

#include "ClickStore.h"

#include <cf/Guard.h>
#include <cf/Paths.h>

#include <chrono>

namespace
{
void WriteCounters(cf::ISettingsKey& element, const CStringW& elementId, const std::vector<ClickTime>& times)
{
    const DWORD earlierHits = cf::ReadDword(element, ELEMENT_HITS_VALUE).value_or(0);
    TraceIfFailed(element.SetString(ELEMENT_ID_VALUE, elementId));
    TraceIfFailed(element.SetDword(ELEMENT_HITS_VALUE, earlierHits + static_cast<DWORD>(times.size())));
    TraceIfFailed(element.SetQword(ELEMENT_LAST_CLICK_VALUE, times.back()));
}

void WriteTimestamps(cf::ISettingsKey& timestamps, const std::vector<ClickTime>& times)
{
    for (const ClickTime time : times)
        Guarded([&] { TraceIfFailed(timestamps.SetQword(cf::GuidToString(cf::NewGuid()), time)); });
}

// In one transaction: a worker that met the element without its timestamps would delete the id that they need.
HRESULT WriteClicks(const Ref<cf::ISettingsManager>& store, const CStringW& elementId,
                    const std::vector<ClickTime>& times)
{
    const auto transactions = store.As<cf::ISettingsTransactions>();
    RETURN_HR_IF(OBJERR_NOINTERFACE, !transactions);
    Ref<cf::ISettingsTransaction> transaction;
    RETURN_IF_FAILED(transactions->BeginTransaction(&transaction));

    const CStringW path = cf::JoinPath(cf::JoinPath(COUNTERS_KEY, CARD_AREA), elementId);
    Ref<cf::ISettingsKey> element, timestamps;
    RETURN_IF_FAILED(transaction->CreateKey(path, &element));
    RETURN_IF_FAILED(transaction->CreateKey(cf::JoinPath(path, TIMESTAMPS_SUBKEY), &timestamps));

    WriteCounters(*element, elementId, times);
    WriteTimestamps(*timestamps, times);
    return TraceIfFailed(transaction->Commit());
}
} // namespace

ClickTime CurrentClickTime() noexcept
{
    using namespace std::chrono;
    return static_cast<ClickTime>(duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count());
}

void uiTelemetryHelper::RecordHit(const wchar_t* elementId, ClickTime time) noexcept
{
    if (!elementId || !*elementId)
        return;

    Guarded([&] {
        const cf::CSyncLock lock(m_tableLock);
        if (const auto [entry, isNew] = m_clicks.try_emplace(elementId, std::vector{time}); !isNew)
            entry->second.push_back(time);
    });
}

HRESULT uiTelemetryHelper::Flush() noexcept
{
    return Guarded([&] {
        const ClickTable clicks = TakeClicks();
        RETURN_IF_FAILED_EXPECTED(ConnectToStore());

        for (const auto& [elementId, times] : clicks)
            WriteClicks(m_spStore, elementId, times);
        return clicks.empty() ? S_FALSE : S_OK;
    });
}

uiTelemetryHelper::ClickTable uiTelemetryHelper::TakeClicks()
{
    const cf::CSyncLock lock(m_tableLock);
    return std::exchange(m_clicks, {});
}

HRESULT uiTelemetryHelper::ConnectToStore()
{
    const cf::CSyncLock lock(m_storeLock);
    if (m_spStore)
        return S_OK;
    return MapFrameworkResult(m_settingsLibrary.CreateObjectFromModule(cf::OBJID_SettingsManager, m_spStore));
}

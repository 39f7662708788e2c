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

// Saves an element's keys in one transaction where the store has them: a worker that met the element without its
// timestamps would delete the id that they need. Elsewhere each key is saved as soon as it is written.
class CKeyWriter
{
public:
    explicit CKeyWriter(cf::ISettingsManager& store) : m_store(store)
    {
        if (const auto transactions = Ref(&store).As<cf::ISettingsTransactions>())
            TraceIfFailed(transactions->BeginTransaction(&m_spTransaction));
    }

    // A key that cannot be made is left out.
    template <class Fill>
    void Write(const CStringW& path, Fill fill)
    {
        Ref<cf::ISettingsKey> key;
        if (FAILED(TraceIfFailed(m_spTransaction ? m_spTransaction->CreateKey(path, &key)
                                                 : m_store.CreateKey(path, &key))) ||
            !key)
            return;
        fill(*key);
        if (!m_spTransaction)
            TraceIfFailed(m_store.SaveKey(key.Get()));
    }

    void Commit()
    {
        if (m_spTransaction)
            TraceIfFailed(m_spTransaction->Commit());
    }

private:
    cf::ISettingsManager& m_store;
    Ref<cf::ISettingsTransaction> m_spTransaction;
};
} // namespace

void WriteClicks(cf::ISettingsManager& store, const CStringW& elementId, const std::vector<ClickTime>& times) noexcept
{
    Guarded([&] {
        const CStringW path = cf::JoinPath(cf::JoinPath(COUNTERS_KEY, CARD_AREA), elementId);
        CKeyWriter writer(store);
        writer.Write(path, [&](cf::ISettingsKey& element) { WriteCounters(element, elementId, times); });
        writer.Write(cf::JoinPath(path, TIMESTAMPS_SUBKEY),
                     [&](cf::ISettingsKey& timestamps) { WriteTimestamps(timestamps, times); });
        writer.Commit();
    });
}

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
            WriteClicks(*m_spStore, elementId, times);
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

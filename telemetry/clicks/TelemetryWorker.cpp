#include "ClickStore.h"
#include "UsageEvents.h"

#include "ObjectCreators.h"
#include "module/ModuleLoader.h"
#include "tocsin/TelemetryWorker.h"

#include <cf/CountedObject.h>
#include <cf/Sync.h>

namespace
{
// Drains the usage counters of the suite's user interfaces into the telemetry service, on the caller's thread.
class CTelemetryWorker final : public CCountedObject<ITelemetryWorker>
{
public:
    OBJRESULT FinalConstruct() override
    {
        RETURN_IF_FAILED(m_settingsLibrary.CreateObjectFromModule(cf::OBJID_SettingsManager, m_spStore));

        const auto factory = cf::GetObjectFactory();
        RETURN_HR_IF(OBJERR_INIT_FAILED, !factory);
        RETURN_IF_FAILED(
            factory->CreateObject(cf::OBJID_TelemetryService, cf::ITelemetryService::ID, m_spService.PutVoid()));
        RETURN_HR_IF(OBJERR_NOINTERFACE, !m_spService);
        return OBJ_OK;
    }

    HRESULT SetSink(ITelemetryWorkerSink* sink) override
    {
        RETURN_HR_IF(E_FAIL, !sink);
        const cf::CSyncLock lock(m_lock);
        m_spSink = sink;
        return S_OK;
    }

    HRESULT Run() override
    {
        const cf::CSyncLock lock(m_lock);
        Guarded([&] { Drain(); });
        if (const Ref sink = m_spSink)
            sink->OnWorkerEvent(WorkerEvent::Finished, nullptr);
        return S_OK;
    }

private:
    using EventReader = std::vector<DataPoint>(const CStringW& areaName, const CKeySnapshot& entry);

    // Writers are not locked out, so only what the snapshot holds is sent and deleted.
    void Drain() const
    {
        const auto counters = CKeySnapshot::Read(*m_spStore, COUNTERS_KEY);
        const CKeySnapshot* customRecords = counters.FindSubkey(CUSTOM_RECORDS_SUBKEY);

        if (customRecords)
        {
            for (const CKeySnapshot& area : customRecords->Subkeys())
                SendArea(area, CustomRecordEvents);
        }
        for (const CKeySnapshot& area : counters.Subkeys())
        {
            if (&area != customRecords)
                SendArea(area, ClickEvents);
        }
        counters.DeleteFrom(*m_spStore);
    }

    void SendArea(const CKeySnapshot& area, EventReader eventsOf) const
    {
        for (const CKeySnapshot& entry : area.Subkeys())
        {
            Guarded([&] {
                for (const DataPoint& event : eventsOf(area.Name(), entry))
                    SubmitTelemetryDataPoint(*m_spService, event);
            });
        }
    }

    cf::CCriticalSection m_lock;
    Ref<cf::ITelemetryService> m_spService;
    Ref<ITelemetryWorkerSink> m_spSink;
    CTrustedModuleLoader m_settingsLibrary{LIBRARY_SETTINGS};
    Ref<cf::ISettingsManager> m_spStore;
};
} // namespace

OBJRESULT CreateTelemetryWorkerObject(const GUID& iid, void** out, cf::IModuleLifetime* manager)
{
    return CreateCountedObject<CTelemetryWorker>(iid, out, manager);
}

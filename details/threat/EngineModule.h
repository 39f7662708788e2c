#pragma once

#include "module/ModuleLoader.h"

#include <avgate/ScanEngine.h>

inline constexpr SuiteLibrary LIBRARY_SCAN_ENGINE{SuiteFolder::Install64, SCAN_ENGINE_FILE};

// The scan engine's library, verified and loaded at its first use. It must outlive the objects that it makes.
class CEngineModule
{
public:
    template <class Interface>
    HRESULT Create(const GUID& objectId, Ref<Interface>& out)
    {
        RETURN_IF_FAILED(MapFrameworkResult(m_loader.CreateObjectFromModule(objectId, out)));
        RETURN_HR_IF(E_NOINTERFACE, !out);
        return S_OK;
    }

    HRESULT OpenThreatItems(const GUID& threat, Ref<IThreatObjectList>& out);

    // The threat as it stands now, or the given record when the store does not know it.
    Ref<IThreatRecord> Refreshed(IThreatRecord& threat);

    // The name of a threat's definition.
    HRESULT GetEngineRecordText(DWORD threatId, CStringW& out);

private:
    HRESULT OpenStore() { return m_spStore ? S_OK : Create(OBJID_ThreatStore, m_spStore); }

    CTrustedModuleLoader m_loader{LIBRARY_SCAN_ENGINE};
    Ref<IScanEngine> m_spStore;
};

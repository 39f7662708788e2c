/*
 * Answers questions about threats from the scan engine's store, which is created at the first call
 * that needs it and then kept.
 */
#include "details/threat/EngineModule.h"

#include "details/threat/NestedObjects.h"

HRESULT CEngineModule::OpenThreatItems(const GUID& threat, Ref<IThreatObjectList>& out)
{
    RETURN_IF_FAILED_EXPECTED(OpenStore());
    return m_spStore->OpenThreatItems(threat, 0, &out);
}

// Never returns null: a missing or null GUID, a store that cannot be opened and a failed or empty
// lookup all give back the record passed in.
Ref<IThreatRecord> CEngineModule::Refreshed(IThreatRecord& threat)
{
    const GUID guid = ReadValue(threat, THREATKEY_GUID).value_or(NULL_ID);
    Ref<IThreatRecord> current;
    if (guid != NULL_ID && SUCCEEDED(OpenStore()) && SUCCEEDED(m_spStore->GetThreatRecord(guid, &current)) && current)
        return current;
    return &threat;
}

// Writes out only on success.
HRESULT CEngineModule::GetEngineRecordText(DWORD threatId, CStringW& out)
{
    Ref<IThreatRecord> definition, threat;
    RETURN_IF_FAILED_EXPECTED(OpenStore());
    RETURN_IF_FAILED(m_spStore->GetRecordById(threatId, &definition));
    RETURN_IF_FAILED(GetNestedRecord(definition.Get(), DEFINITIONKEY_THREAT, threat));

    const auto name = ReadValue(*threat, THREATKEY_NAME);
    RETURN_HR_IF(HR_NOT_FOUND, !name);
    out = *name;
    return S_OK;
}

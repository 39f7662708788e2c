/*
 * Gives typed access to the facts of one result and indexed access to a list of results, and fills
 * either from JSON text. Import runs the text through the same record parser that the service
 * uses, so imported and queried results hold the same kinds of facts.
 */
#include "Results.h"

#include "Creators.h"

namespace pxw
{
HRESULT CReputationResult::GetText(Fact fact, cf::IValueObject** out)
{
    RETURN_HR_IF(E_POINTER, !out);
    *out = nullptr;
    // There is no collection yet if the object was created empty and nothing was imported. That
    // looks the same to the caller as a missing fact.
    return m_facts && m_facts->GetStringW(static_cast<DWORD>(fact), out) ? S_OK : HR_NOT_FOUND;
}

HRESULT CReputationResult::GetDword(Fact fact, DWORD* out)
{
    RETURN_HR_IF(E_POINTER, !out);
    return m_facts && m_facts->GetUInt32(static_cast<DWORD>(fact), out) ? S_OK : HR_NOT_FOUND;
}

HRESULT CReputationResult::GetQword(Fact fact, uint64_t* out)
{
    RETURN_HR_IF(E_POINTER, !out);
    return m_facts && m_facts->GetUInt64(static_cast<DWORD>(fact), out) ? S_OK : HR_NOT_FOUND;
}

HRESULT CReputationResult::Import(const char* json)
{
    RETURN_HR_IF(E_POINTER, !json);
    return ReadingJson([&] {
        // The right side is complete before the assignment, so malformed text leaves the earlier
        // facts in place.
        m_facts = FactsOfRecord(ParseJson(json));
        return S_OK;
    });
}

void CResultList::AddRecords(const Json::array_t& records)
{
    for (const Json& record : records)
        Add(FactsOfRecord(record));
}

HRESULT CResultList::GetCount(DWORD* out)
{
    RETURN_HR_IF(E_POINTER, !out);
    *out = static_cast<DWORD>(m_entries.size());
    return S_OK;
}

HRESULT CResultList::GetEntry(DWORD index, IReputationResult** out)
{
    RETURN_HR_IF(E_POINTER, !out);
    *out = nullptr;
    // With three entries, 0 to 2 are valid; an empty list refuses every index.
    RETURN_HR_IF(E_INVALIDARG, index >= m_entries.size());
    m_entries[index].CopyTo(out);
    return S_OK;
}

HRESULT CResultList::Import(const char* json)
{
    RETURN_HR_IF(E_POINTER, !json);
    return ReadingJson([&] {
        // An import replaces the list instead of adding to it.
        m_entries.clear();
        AddRecords(ParseJson(json).get<Json::array_t>());
        return S_OK;
    });
}

OBJRESULT CreateReputationResult(const GUID& iid, void** out, cf::IModuleLifetime* manager)
{
    return CreateCountedObject<CReputationResult>(iid, out, manager);
}

OBJRESULT CreateReputationLineage(const GUID& iid, void** out, cf::IModuleLifetime* manager)
{
    return CreateCountedObject<CResultList>(iid, out, manager);
}
} // namespace pxw

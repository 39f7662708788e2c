#pragma once

#include "details/FileNames.h"
#include "details/threat/EngineModule.h"
#include "details/threat/ReadAccess.h"

#include <avgate/ThreatItems.h>

#include <map>
#include <vector>

enum class ValueCount
{
    None,
    One,
    Several,
};

struct ThreatItemRecord
{
    CStringW text; // a path or a name, or NO_ACCESS
    ItemAction action{};
    ItemState state{};
    ItemKind kind{};
    CStringW detail{};
    ValueCount values{};
};

// By category. The chains of a container are under their positions instead, and a lone chain under None.
using ThreatItemMap = std::map<ItemCategory, std::vector<ThreatItemRecord>>;

// Finds the items of one threat, and hides those that the user may not read. It borrows all that it is given.
class ThreatItemAccessHelper
{
public:
    ThreatItemAccessHelper(IThreatRecord& threat, CEngineModule& engine, CReadAccess& access) noexcept
        : m_threat(threat), m_engine(engine), m_access(access)
    {
    }

    // The items that the threat carries, else those of the store, else (S_FALSE) one for each of its paths.
    HRESULT OpenEngineThreat(Ref<IThreatObjectList>& out) const;

    HRESULT CollectThreatItems(IThreatObjectList* list, ThreatType type, ThreatItemMap& out) const;

    // Judges by the list's first item, and without one by the threat's own descriptor.
    bool IsThreatAccessible(IThreatObjectList* list, Property<CStringW> descriptor = THREATKEY_ACCESS) const;

private:
    HRESULT JoinCarriedLists(Ref<IThreatObjectList>& out) const;
    HRESULT ListPathsAsItems(Ref<IThreatObjectList>& out) const;
    HRESULT StoreItemCount(DWORD count) const;

    HRESULT CollectListedItems(IThreatObjectList& list, ThreatItemMap& out) const;
    HRESULT CollectContents(ThreatItemMap& out) const;

    IThreatRecord& m_threat;
    CEngineModule& m_engine;
    CReadAccess& m_access;
};

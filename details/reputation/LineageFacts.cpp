/*
 * Records where a file came from. ReadLineageFacts refuses facts that already hold a lineage, gets
 * the lineage object, walks its entries up to the first one with a location, and stores that
 * location and the names. Nothing here clears earlier names, so they must be gone before it is
 * called again for the same facts.
 */
#include "details/reputation/ReputationHelper.h"
#include "tocsin/CardProperties.h"

#include <cf/Guard.h>

namespace
{
// From the origin to the file.
constexpr TextProperty LINEAGE_NAMES[] = {CARDPROP_LINEAGENAME1, CARDPROP_LINEAGENAME2, CARDPROP_LINEAGENAME3,
                                          CARDPROP_LINEAGENAME4};

bool HasLineageFacts(const CProperties& facts)
{
    return facts.Has(CARDPROP_LINEAGEPRESET) ||
           std::ranges::any_of(LINEAGE_NAMES, [&](TextProperty name) { return facts.Has(name); });
}

HRESULT CachedOrQueriedLineage(const CProperties& facts, IReputation* service, Ref<IReputationLineage>& lineage)
{
    // A cached object makes the service unnecessary, so a null service is an error only when there
    // is none.
    lineage = facts.Get(CARDPROP_PXWLINEAGEOBJECT);
    if (lineage)
        return S_OK;

    RETURN_HR_IF(E_POINTER, !service);
    RETURN_IF_FAILED(service->GetLineage(&lineage));
    RETURN_HR_IF(E_FAIL, !lineage);
    facts.Set(CARDPROP_PXWLINEAGEOBJECT, lineage);
    return S_OK;
}

// The chain ends with the first entry that knows where it came from.
HRESULT WalkToOrigin(const CProperties& facts, IReputationLineage& lineage, DWORD count,
                     std::vector<Ref<IReputationResult>>& chain)
{
    for (DWORD index = 0; index < count; ++index)
    {
        Ref<IReputationResult>& entry = chain.emplace_back();
        RETURN_HR_IF(E_FAIL, FAILED(lineage.GetEntry(index, &entry)) || !entry);

        if (const auto location = ReadLocation(*entry); location && !location->IsEmpty())
        {
            // An origin without a name fails the whole reading before its location or any name is
            // stored.
            RETURN_HR_IF(E_FAIL, !ReadText(*entry, Fact::Name));
            facts.Set(CARDPROP_LOCATION, *location);
            break;
        }
    }
    return S_OK;
}

// A chain that is too long loses its far end. The answer is that of the last name read.
HRESULT StoreNames(const CProperties& facts, const std::vector<Ref<IReputationResult>>& chain)
{
    HRESULT result = S_OK;
    // Names fill the slots from the back, since the chain starts at the file: two entries go to
    // CARDPROP_LINEAGENAME2 and then CARDPROP_LINEAGENAME1. If all names can be read, a chain of
    // six loses its last two.
    size_t free = std::min(chain.size(), std::size(LINEAGE_NAMES));
    for (auto entry = chain.begin(); entry != chain.end() && free > 0; ++entry)
    {
        Ref<cf::IValueObject> name;
        result = TraceIfFailed((*entry)->GetText(Fact::Name, &name));
        // The slot is used up only on success, so the next name takes the place of one that cannot
        // be read.
        if (SUCCEEDED(result))
            facts.Set(LINEAGE_NAMES[--free], name->GetText());
    }
    return result;
}
} // namespace

HRESULT ReadLineageFacts(const CProperties& facts, IReputation* service)
{
    return Guarded([&] {
        RETURN_HR_IF(E_INVALIDARG, HasLineageFacts(facts));

        Ref<IReputationLineage> lineage;
        DWORD count = 0;
        RETURN_IF_FAILED_EXPECTED(CachedOrQueriedLineage(facts, service, lineage));
        RETURN_IF_FAILED(lineage->GetCount(&count));
        // This is the full number of entries, even if the walk ends sooner or there are more than
        // four names.
        facts.Set(CARDPROP_LINEAGECOUNT, count);

        std::vector<Ref<IReputationResult>> chain;
        RETURN_IF_FAILED_EXPECTED(WalkToOrigin(facts, *lineage, count, chain));
        return StoreNames(facts, chain);
    });
}

/*
 * Moves facts about a file from records nested in its threat to the card. The community record
 * supplies saved plugin objects, age and prevalence, and a source that yields digests and a
 * location; GetThreatSourceObject instead reads the source that hangs on the threat directly. The
 * functions share no state, and each looks up its nested record anew, so they can be called in any
 * order.
 */
#include "details/threat/CommunityData.h"

#include "details/reputation/Plugin.h"
#include "details/threat/NestedObjects.h"
#include "module/FrameworkResults.h"
#include "module/TextUtilities.h"
#include "tocsin/CardProperties.h"

#include <pxw/Reputation.h>

namespace
{
// Creates an empty object, copies the saved properties into it and only then hands it to the card,
// so a failed copy never leaves a half-filled object there. The compiler ties the property to the
// interface but not the key, which the caller has to match to both.
template <class Interface>
HRESULT StorePluginObject(const CProperties& card, Property<Ref<Interface>> property, IThreatRecord* threat, DWORD key)
{
    return Guarded([&] {
        Ref<IThreatRecord> community;
        Ref<IThreatPropertyObject> saved;
        RETURN_IF_FAILED_EXPECTED(GetNestedRecord(threat, THREATKEY_COMMUNITY, community));
        RETURN_IF_FAILED_EXPECTED(GetNestedPropertyObject(community.Get(), key, saved));

        Ref<Interface> object;
        RETURN_IF_FAILED_EXPECTED(MapFrameworkResult(CreatePxwObject(object)));
        RETURN_IF_FAILED(saved->CopyTo(object.Get()));
        RETURN_HR_IF(E_FAIL, !card.Set(property, object));
        return S_OK;
    });
}

// A missing community record and a missing source collection both come out as E_FAIL, so a caller
// need not tell them apart. Only a null threat gives E_INVALIDARG.
HRESULT GetThreatFactsCollection(IThreatRecord* threat, CProperties& facts)
{
    RETURN_HR_IF(E_INVALIDARG, !threat);

    Ref<IThreatRecord> community;
    RETURN_HR_IF_EXPECTED(E_FAIL, FAILED(GetNestedRecord(threat, THREATKEY_COMMUNITY, community)) ||
                                      FAILED(GetNestedPropertyCollection(community.Get(), COMMUNITYKEY_SOURCE, facts)));
    return S_OK;
}

// The test is whether a buffer came back. If not, the property keeps what it had.
void StoreDigest(const CProperties& card, Property<Ref<cf::IBufferValue>> property, IThreatSource& source, DWORD key)
{
    Ref<cf::IObject> object;
    source.GetObject(key, &object);
    if (const auto digest = object.As<cf::IBufferValue>())
        card.Set(property, digest);
}
} // namespace

HRESULT StoreCommunityFileObject(const CProperties& card, IThreatRecord* threat)
{
    return StorePluginObject(card, CARDPROP_PXWFILEOBJECT, threat, COMMUNITYKEY_REPUTATION);
}

HRESULT StoreCommunityLineageObject(const CProperties& card, IThreatRecord* threat)
{
    return StorePluginObject(card, CARDPROP_PXWLINEAGEOBJECT, threat, COMMUNITYKEY_LINEAGE);
}

// Success says that a source was found, not that it held a digest or a location, since the outcome
// of those two steps is not passed on.
HRESULT StoreFileDigestsAndLocation(const CProperties& card, IThreatRecord* threat)
{
    return Guarded([&] {
        CProperties facts;
        RETURN_IF_FAILED_EXPECTED(GetThreatFactsCollection(threat, facts));
        const Ref<IThreatSource> source = facts.Get(SOURCEPROP_SOURCE);
        RETURN_HR_IF(E_FAIL, !source);
        StoreSourceDigests(card, *source);
        StoreSourceLocation(card, *source);
        return S_OK;
    });
}

// Writes both facts or neither. Zero counts as unknown, so a first-seen time with a prevalence of
// 0 stores nothing.
void StoreFactsFromThreat(const CProperties& card, IThreatRecord* threat)
{
    Ref<IThreatRecord> community;
    if (FAILED(GetNestedRecord(threat, THREATKEY_COMMUNITY, community)))
        return;

    const uint64_t firstSeen = ReadValue(*community, COMMUNITYKEY_FIRSTSEEN).value_or(0);
    const DWORD prevalence = ReadValue(*community, COMMUNITYKEY_PREVALENCE).value_or(0);
    if (firstSeen == 0 || prevalence == 0)
        return;

    Guarded([&] {
        card.Set(CARDPROP_AGEBASETIME, firstSeen);
        card.Set(CARDPROP_PREVALENCEVALUE, prevalence);
    });
}

// When the nested collection is missing, out keeps its old value; when the collection lacks a
// source, out is emptied. Use out only after success.
HRESULT GetThreatSourceObject(IThreatRecord* threat, Ref<IThreatSource>& out)
{
    CProperties properties;
    RETURN_IF_FAILED_EXPECTED(GetNestedPropertyCollection(threat, THREATKEY_SOURCE, properties));
    out = properties.Get(SOURCEPROP_SOURCE);
    RETURN_HR_IF(E_FAIL, !out);
    return S_OK;
}

void StoreSourceDigests(const CProperties& card, IThreatSource& source)
{
    StoreDigest(card, CARDPROP_FILEHASH32, source, SOURCEKEY_DIGEST32);
    StoreDigest(card, CARDPROP_FILEHASH16, source, SOURCEKEY_DIGEST16);
}

// Also answers false when the card does not take the value.
bool StoreSourceLocation(const CProperties& card, IThreatSource& source)
{
    Ref<cf::IValueObject> encoded;
    if (FAILED(source.GetString(SOURCEKEY_LOCATION, &encoded)) || !encoded)
        return false;

    CStringW location = encoded->GetText();
    DecodeUrlText(location, location);
    return card.Set(CARDPROP_LOCATION, location);
}

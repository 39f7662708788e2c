/*
 * Checks how a threat's community data is carried over into the properties of a card. Records are
 * built in memory as a tree: the threat holds a nested community record, and either can hold
 * objects that copy JSON or a source into whatever target asks for them. The store functions under
 * test walk that tree and write to the fixture's card, which the tests then read back. Anything a
 * test leaves out of the tree answers as not found.
 */
#include "ReputationFixture.h"
#include "details/reputation/ReputationHelper.h"
#include "details/threat/CommunityData.h"

#include <cf/CountedObject.h>

namespace
{
using CommunityData = CReputationFixture;

// A record or a source whose values are those of a collection, so that a test can leave any of them out.
class CSavedRecord final : public CCountedObject<IThreatRecord, IThreatSource>
{
public:
    bool HasValue(DWORD key) override { return values->Contains(key); }
    HRESULT GetBool(DWORD key, bool* out) override { return Found(values->GetBool(key, out)); }
    HRESULT GetString(DWORD key, cf::IValueObject** out) override { return Found(values->GetStringW(key, out)); }
    HRESULT GetGuid(DWORD key, GUID* out) override { return Found(values->GetGuid(key, out)); }
    HRESULT GetQword(DWORD key, uint64_t* out) override { return Found(values->GetUInt64(key, out)); }
    HRESULT GetDword(DWORD key, DWORD* out) override { return Found(values->GetUInt32(key, out)); }
    HRESULT GetObject(DWORD key, cf::IObject** out) override { return Found(values->GetObject(key, out)); }
    // The requested type is ignored, so both overloads give the same object.
    HRESULT GetObject(DWORD key, ThreatObjectType, cf::IObject** out) override { return GetObject(key, out); }

    // The parent keeps a reference to the nested record, so values that a test adds to it later
    // are seen through the parent too. The cast picks which of the two interfaces it is stored
    // under.
    Ref<CSavedRecord> Nest(DWORD key) const
    {
        const auto nested = MakeObject<CSavedRecord>();
        values->SetObject(key, static_cast<IThreatRecord*>(nested.Get()));
        return nested;
    }

    const CProperties values = CProperties::Create();

private:
    // Turns the collection's yes or no into the result codes of the record interfaces.
    static HRESULT Found(bool found) { return found ? S_OK : HR_NOT_FOUND; }
};

class CSavedProperties final : public CCountedObject<IThreatPropertyObject>
{
public:
    CSavedProperties(std::string json, Ref<IThreatSource> source) : m_json(std::move(json)), m_source(source) {}

    // The target decides what is copied. One that can import reputation data gets the JSON, and
    // its result is passed on, so malformed JSON surfaces there; any other is taken as a key and
    // value collection and gets the source.
    HRESULT CopyTo(cf::IObject* target) override
    {
        if (const auto plugin = Ref(target).As<IReputationImport>())
            return plugin->Import(m_json.c_str());
        return CProperties(Ref(target).As<cf::IKeyValueCollection>()).Set(SOURCEPROP_SOURCE, m_source) ? S_OK : E_FAIL;
    }

private:
    const std::string m_json;
    const Ref<IThreatSource> m_source;
};

void Save(CSavedRecord& record, DWORD key, std::string json, Ref<IThreatSource> source = nullptr)
{
    record.values->SetObject(key, MakeObject<CSavedProperties>(std::move(json), source).Get());
}

// The lineage facts are read from the object that StoreCommunityLineageObject has put on the card,
// so the store calls must come first.
TEST_F(CommunityData, BecomesThePluginsObjectsTheDigestsAndTheLocation)
{
    const auto threat = MakeObject<CSavedRecord>(), source = MakeObject<CSavedRecord>();
    const auto community = threat->Nest(THREATKEY_COMMUNITY);
    // Only the 32-byte digest is present, so the card must end up without a 16-byte one.
    source->values->SetObject(SOURCEKEY_DIGEST32, cf::CreateBufferValue(cf::Bytes(32, 7)).Get());
    // The escape is decoded on the way: b%20c arrives on the card as "b c".
    source->values->SetStringW(SOURCEKEY_LOCATION, L"http://a/b%20c");
    Save(*community, COMMUNITYKEY_REPUTATION, R"({"trust": 2})");
    Save(*community, COMMUNITYKEY_LINEAGE, R"([{"name": "bad.exe"}])");
    // The same source hangs under both records, so this test does not tell which of them the
    // digests are read from.
    Save(*community, COMMUNITYKEY_SOURCE, "", source);
    Save(*threat, THREATKEY_SOURCE, "", source);

    ASSERT_OK(StoreCommunityFileObject(card, threat.Get()));
    ASSERT_OK(StoreCommunityLineageObject(card, threat.Get()));
    ASSERT_OK(StoreFileDigestsAndLocation(card, threat.Get()));
    EXPECT_EQ(ReadDword(*GetReputationResultProperty(card), Fact::TrustRating), 2u);
    EXPECT_OK(ReadLineageFacts(card, nullptr));
    EXPECT_EQ(card.Get(CARDPROP_LINEAGENAME1), L"bad.exe");
    EXPECT_TRUE(CopyDigest32(card.Get(CARDPROP_FILEHASH32).Get()));
    EXPECT_FALSE(card.Has(CARDPROP_FILEHASH16));
    EXPECT_EQ(card.Get(CARDPROP_LOCATION), L"http://a/b c");

    Ref<IThreatSource> own;
    EXPECT_OK(GetThreatSourceObject(threat.Get(), own));
}

TEST_F(CommunityData, WhatIsMissingOrMalformedWritesNothing)
{
    const auto threat = MakeObject<CSavedRecord>();
    // Holds the threat by reference, so the second call sees what has been added in between. The
    // count of zero covers the whole card, which must therefore still be empty when the second
    // call starts.
    const auto expectNothing = [&] {
        EXPECT_HRESULT_FAILED(StoreCommunityFileObject(card, threat.Get()));
        EXPECT_HRESULT_FAILED(StoreCommunityLineageObject(card, threat.Get()));
        EXPECT_EQ(StoreFileDigestsAndLocation(card, threat.Get()), E_FAIL);
        StoreFactsFromThreat(card, threat.Get());
        EXPECT_EQ(card->GetCount(), 0u);
    };
    expectNothing();

    const auto community = threat->Nest(THREATKEY_COMMUNITY);
    Save(*community, COMMUNITYKEY_REPUTATION, "[");
    community->values->SetUInt64(COMMUNITYKEY_FIRSTSEEN, 99);
    // A prevalence of 0 holds back the first-seen time as well: 99 is not written now, but is once
    // the prevalence becomes 12.
    community->values->SetUInt32(COMMUNITYKEY_PREVALENCE, 0);
    expectNothing();

    community->values->SetUInt32(COMMUNITYKEY_PREVALENCE, 12);
    StoreFactsFromThreat(card, threat.Get());
    EXPECT_EQ(card.Get(CARDPROP_AGEBASETIME), 99u);
    EXPECT_EQ(card.Get(CARDPROP_PREVALENCEVALUE), 12u);
}
} // namespace

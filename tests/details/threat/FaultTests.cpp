#include "ThreatFixture.h"
#include "details/threat/NestedObjects.h"

#include <cf/CountedObject.h>

namespace
{
// A list of the engine's that cannot say how long it is.
class CUncountableList final : public CCountedObject<IThreatObjectList>
{
public:
    HRESULT GetCount(DWORD*) override { return E_UNEXPECTED; }
    HRESULT GetTextAt(DWORD, cf::IValueObject**) override { return E_UNEXPECTED; }
    HRESULT GetItem(DWORD, ThreatObjectType, cf::IObject**) override { return E_UNEXPECTED; }
    HRESULT EnableKind(DWORD) override { return E_UNEXPECTED; }
    HRESULT Add(cf::IObject*) override { return E_UNEXPECTED; }
};

using ThreatFaults = CThreatFixture;

TEST_F(ThreatFaults, AnEventListThatCannotBeCountedFailsTheCardOfRiskyBehaviour)
{
    UseThreat(R"({"name": "Risk", "items": [{}]})"_json, DetectionType::BehaviouralRisk);
    Ref<IThreatRecord> lists;
    ASSERT_OK(GetNestedRecord(card.Get(CARDPROP_THREATRECORD).Get(), THREATKEY_ITEMLISTS, lists));
    ASSERT_OK(lists->SetObject(ITEMLISTKEY_FIRST, MakeObject<CUncountableList>().Get()));

    EXPECT_FALSE(Build(CardKind::Behavioural));
    EXPECT_EQ(card.Get(CARDPROP_STATUSTEXT), Text(IDS_STATUS_RISKY_BEHAVIOUR)) << "what was read is still shown";
}
} // namespace

/*
 * Opens two cards in turn for the same known file and threat. The first finds the file's
 * reputation itself and leaves its file object with the owner; the second is given that object
 * from the start, and the lineage list is expected there.
 */
#include "CardFixture.h"

#include "tests/support/ThreatData.h"

#include <pxw/Reputation.h>

using DetectionCard = CardTest;

TEST_F(DetectionCard, OnlyACardThatBringsItsReputationLooksForTheLineage)
{
    // Builds a fresh bag for each card, so nothing the first one stored reaches the second
    // unnoticed.
    const auto detection = [](const CStringW& path) {
        const CProperties data = CProperties::Create();
        data.Set(CARDPROP_CARDKIND, CardKind::Signature);
        data.Set(CARDPROP_DETECTIONTYPE, DetectionType::Signature);
        data.Set(CARDPROP_FILEPATH, path);
        data.Set(CARDPROP_THREATRECORD, ImportThreat({{"type", "standard"}, {"name", "Sample"}, {"state", "removed"}}));
        return data;
    };
    const CStringW path = WriteKnownFile(L"viewer.exe", FullReputationRecord());

    const TestCard first = Open(detection(path));
    EXPECT_TRUE(first.WaitForVariable("fileDoesNotExist", "No"));
    EXPECT_TRUE(first.data.Has(CARDPROP_TRUSTRATING));
    first.Click(CardElement::Cancel);
    EXPECT_EQ(first.Answer(), CardElement::Cancel);
    EXPECT_FALSE(first.owner->data.Has(CARDPROP_FILEORIGINHTML));

    const CProperties again = detection(path);
    // This is the one difference between the two cards, hence the cause of the list.
    again.Set(CARDPROP_PXWFILEOBJECT, first.owner->data.Get(CARDPROP_PXWFILEOBJECT));
    const TestCard second = Open(again);
    EXPECT_TRUE(WaitUntil([&] { return second.Count("ul[fileorpath] > *") != 0; }));
}

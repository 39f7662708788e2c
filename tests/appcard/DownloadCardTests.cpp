/*
 * Shows how a download card settles its page, buttons and recommendation while it opens, from the
 * state of a threat and from override flags. The test data goes in through the property bag, and
 * the card writes its choices back into the same bag, where they are compared. A second test
 * covers a file that does not exist.
 */
#include "CardFixture.h"

#include "tests/support/ThreatData.h"

using DownloadCard = CardTest;

TEST_F(DownloadCard, ItsFormFollowsTheThreatAndTheOverrides)
{
    using enum CardButtons;
    // An empty optional means that the card must leave the property unset, not that the value is
    // ignored. An unresolved threat turns the card into a Signature page unless the override keeps
    // it on Download with just a Close button.
    const struct
    {
        const char* threatState;
        std::optional<std::pair<Property<bool>, bool>> override;
        PageKind page;
        CardButtons buttons;
        std::optional<CardButtons> recommended = {};
        std::optional<CardStatus> status = {};
    } cases[] = {
        {"excluded", {}, PageKind::Download, Block | Allow | Delete, Block},
        {"unresolved", {}, PageKind::Signature, Block | Delete, Delete},
        {"unresolved", {{CARDPROP_ALLOWOVERRIDE, false}}, PageKind::Download, Close, {}, CardStatus::ThreatDetails},
        {nullptr, {{CARDPROP_FORCEOVERRIDE, true}}, PageKind::Download, Close, {}, CardStatus::FileDetails},
    };
    for (const auto& test : cases)
    {
        SCOPED_TRACE(&test - cases);
        const CProperties data = FileCard(CardKind::DownloadAdvisor);
        data.Set(CARDPROP_REPUTATIONLEVEL, 1);
        if (test.threatState)
            data.Set(CARDPROP_THREATRECORD, ImportThreat({{"type", "standard"}, {"state", test.threatState}}));
        if (test.override)
            data.Set(test.override->first, test.override->second);

        const TestCard card = Open(data);
        EXPECT_EQ(data.Get(CARDPROP_PAGEKIND), test.page);
        EXPECT_EQ(data.Get(CARDPROP_PAGESTYLE), test.buttons);
        EXPECT_EQ(data.Get(CARDPROP_ALERTCLASS), test.recommended);
        EXPECT_EQ(data.Get(CARDPROP_STATUS), test.status);
        // The option starts checked exactly in the rows without an override.
        EXPECT_EQ(data.Get(CARDPROP_OPTIONCHECKED), !test.override);
        card.Click(CardElement::Cancel);
        EXPECT_EQ(card.Answer(), CardElement::Cancel);
    }
}

TEST_F(DownloadCard, AFileThatCannotBeLookedUpStillGetsItsNameAndOrigin)
{
    ActAsStandardUser();
    const CProperties data = CProperties::Create();
    data.Set(CARDPROP_CARDKIND, CardKind::DownloadAdvisor);
    data.Set(CARDPROP_FILEPATH, TempPath(L"gone.exe"));
    // Decoding turns %3C, %20 and %3E into an opening bracket, a space and a closing bracket. The
    // page must then show the result as plain text and not as an element.
    data.Set(CARDPROP_ENCODEDLOCATION, L"http://example.com/%3Cb%20evil%3E");
    const TestCard card = Open(data);
    EXPECT_EQ(card.Text("#filename"), "gone.exe");
    EXPECT_EQ(card.Text("#whereurl"), "http://example.com/<b evil>");
    EXPECT_FALSE(card.IsShown(TestCard::Selector(CardElement::Option))) << "only an administrator decides for good";
}

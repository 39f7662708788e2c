#include "CardFixture.h"
#include "tests/support/MovedInstallation.h"

#include <pxw/Reputation.h>

using QuarantineCard = CardTest;

TEST_F(QuarantineCard, TakesItsNameAndOriginFromTheReputationWithoutKeepingIt)
{
    const CProperties data =
        FileCard(CardKind::QuarantineOptions, {{"location", "https://example.com/a%20b.exe"}, {"publisher", "P"}});
    const TestCard card = Open(data);
    EXPECT_EQ(data.Get(CARDPROP_FILENAME), L"viewer.exe");
    EXPECT_EQ(data.Get(CARDPROP_LOCATION), L"https://example.com/a b.exe");
    EXPECT_FALSE(data.Has(CARDPROP_PXWFILEOBJECT));

    // The details bring the address as the service has it, and nothing else.
    EXPECT_TRUE(card.WaitForText("#whereurl", "a%20b.exe"));
    EXPECT_FALSE(data.Has(CARDPROP_PUBLISHER));
}

TEST_F(QuarantineCard, AFileThatCannotBeLookedUpIsReportedAndStillShown)
{
    const CProperties data = CProperties::Create();
    data.Set(CARDPROP_CARDKIND, CardKind::QuarantineOptions);
    data.Set(CARDPROP_FILEPATH, TempPath(L"gone.exe"));
    data.Set(CARDPROP_FILENAME, L"gone.exe");
    const TestCard card = Open(data);
    EXPECT_TRUE(card.WaitForText("#filename", "gone.exe"));
    EXPECT_THAT(ErrorReports(), testing::HasSubstr("StandardCardDocument"));
    card.Click(CardElement::Quarantine);
    EXPECT_EQ(card.Answer(), CardElement::Quarantine);
}

// A reputation that the card data bring is no stand-in for the community data plugin's service.
TEST_F(QuarantineCard, WithoutTheServiceItIsReportedAndShownAlsoWithItsReputationAtHand)
{
    const auto cached = NewPxwObject<IReputationResult>();
    ASSERT_OK(cached.As<IReputationImport>()->Import(R"({"name": "cached.exe", "location": "https://example.com/a"})"));
    const CMovedInstallation installation(
        TempPath(L"installation"),
        CMovedInstallation::Replacement{L"PXW.dll", ProgramPath(L"empty-handed-plugin.dll")});
    const CProperties data = FileCard(CardKind::QuarantineOptions);
    data.Set(CARDPROP_PXWFILEOBJECT, cached);
    const TestCard card = Open(data);

    EXPECT_TRUE(WaitUntil([] { return ErrorReports().find("0x80004003") != std::string::npos; })) << ErrorReports();
    EXPECT_FALSE(data.Has(CARDPROP_FILENAME));
    EXPECT_FALSE(data.Has(CARDPROP_LOCATION));
    ASSERT_TRUE(card.WaitUntilShown(TestCard::Selector(CardElement::Quarantine)));
    card.SaveScreenshot(L"card-quarantine-without-service");
    card.Click(CardElement::Quarantine);
    EXPECT_EQ(card.Answer(), CardElement::Quarantine);
}

#include "CardFixture.h"

#include "appcard/performance/ZoomPopup.h"

using testing::Contains;

namespace
{
constexpr const char* APPEND_VIEW = "page script appendAndReset";
constexpr UINT_PTR TIMER_LINEAGE_RETRY = 201;
} // namespace

// Some engines answer a lookup that finds nothing with success and no element. Each road of a card and of its zoom
// popup then does what it does where the element is not there.
class EmptyHandedPage : public CardTest
{
};

TEST_F(EmptyHandedPage, AnElementFoundAsNothingIsOneThatIsNotThereOnEveryRoad)
{
    const CProperties advice = FileCard(CardKind::DownloadAdvisor);
    advice.Set(CARDPROP_OPTIONCHECKED, true);
    const std::string optionBox = TestCard::Selector(CardElement::Option).substr(1);
    {
        const CDocumentOnFaultyPage card(advice, {.lacks = {optionBox}});
        EXPECT_OK(card.ready);
        EXPECT_THAT(card.SetUp(), Contains("appcard find " + optionBox));
    }
    {
        const CDocumentOnFaultyPage card(FileCard(CardKind::FirewallAlert), {.lacks = {"app_card_header"}});
        EXPECT_THAT(card.SetUp(), Contains("appcard script setRecommendedFWOption")) << "the header is passed over";
    }

    // The lineage list is tried again a second later; the rest of the file's facts go on without what is missing.
    for (const char* missing : {"li[FileOrigin]", R"(img[type="icon"])", "ul[where] ul[fileorpath]"})
    {
        CDocumentOnFaultyPage card(FileCard(), {.lacks = {missing}});
        card.Deliver(RWM_APPCARD_INIT);
        const bool listed = missing != std::string("li[FileOrigin]");
        EXPECT_EQ(card.Deliver(WMU_FILEINFO_READY), listed) << missing;
        if (!listed)
            EXPECT_TRUE(card.WaitForTimer(TIMER_LINEAGE_RETRY));
    }
    {
        const std::string checkNow = TestCard::Selector(CardElement::CheckNow).substr(1);
        const CDocumentOnFaultyPage card(FileCard(), {.lacks = {checkNow}});
        EXPECT_EQ(card.Send(WMU_ONLINECHECK_DONE, FALSE), FALSE);
        EXPECT_THAT(card.SetUp(), Contains("appcard find " + checkNow));
    }
    {
        CDocumentOnFaultyPage card(FileCard(CardKind::QuarantineOptions), {.lacks = {"whereurl"}});
        EXPECT_EQ(card.Deliver(WMU_FILEDETAILS_ASYNCRESULT), FALSE);
        EXPECT_THAT(card.SetUp(), Contains("appcard find whereurl"));
    }

    // The view is offered where its option is missing, but not into a drop-down or a list that is missing too.
    for (const char* alsoMissing : {"", "actions", "popup"})
    {
        const CDocumentOnFaultyPage card(FileCard(), {.lacks = {"option[value=0][item=1]", alsoMissing}});
        card.Send(RWM_PERFREFRESH);
        EXPECT_EQ(std::ranges::count(card.SetUp(), APPEND_VIEW), *alsoMissing ? 0 : 1) << alsoMissing;
    }

    // The title goes before the rest, and after the graph.
    const std::tuple<const char*, HRESULT, bool> zoomRoads[] = {
        {"popupControl", HR_NOT_FOUND, false},
        {"performanceHeader", S_OK, false},
        {"body", Win32Result(ERROR_INVALID_DATA), true},
    };
    for (const auto& [missing, ready, titled] : zoomRoads)
    {
        const CDocumentOnFaultyPage zoom(CreateZoomDocument(L"busy.exe", MakeObject<CPerformance>()),
                                         {.lacks = {missing}});
        EXPECT_EQ(zoom.ready, ready) << missing;
        EXPECT_EQ(
            std::ranges::count_if(zoom.SetUp(),
                                  [](const std::string& setUp) { return setUp.starts_with("performanceHeader text"); }),
            titled ? 1 : 0)
            << missing;
    }
}

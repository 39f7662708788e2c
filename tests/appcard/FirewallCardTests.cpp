#include "CardFixture.h"

namespace
{
constexpr const char* IS_CLOSE_RESTRICTED = "document.documentElement.hasAttribute('close-restricted')";

class FirewallCard : public CardTest
{
protected:
    static CProperties Event(const nlohmann::json& record = FullReputationRecord())
    {
        const CProperties data = FileCard(CardKind::FirewallAlert, record);
        data.Set(CARDPROP_FWRULEKIND, FirewallRule::Connection);
        data.Set(CARDPROP_PRESETPAGESTYLE, CardButtons::PermitOnce | CardButtons::BlockOnce);
        return data;
    }
};
} // namespace

TEST_F(FirewallCard, ShowsTheEventAndReportsTheOptionsWithTheChoice)
{
    WriteSetting(L"Features\\NetworkCost\\Settings", L"0", 3);
    const CProperties data = Event({{"trust", TRUST_POOR}, {"flags", 1}});
    data.Set(CARDPROP_FWHEADERTEXT, L"Firewall alert");
    data.Set(CARDPROP_FWPUBLICNETWORK, FirewallOption::Checked);
    data.Set(CARDPROP_FWSHOWEXTRA, true);
    const TestCard card = Open(data);

    EXPECT_EQ(card.Title(), "Firewall alert");
    EXPECT_EQ(card.Variable("threatLevel"), "1");
    EXPECT_EQ(card.Variable("netmeter_no_traffic"), "1");
    EXPECT_EQ(card.Evaluate(IS_CLOSE_RESTRICTED), true) << "the firewall has no answer of its own";
    EXPECT_EQ(data.Get(CARDPROP_FILENAME), L"viewer.exe");

    card.Click("#fwPublicNetworkOption");
    card.Click("#fwDontAskAgain");
    card.Click(CardElement::PermitOnce);
    EXPECT_EQ(card.Answer(), CardElement::PermitOnce);
    EXPECT_EQ(card.owner->data.Get(CARDPROP_FWPUBLICNETWORK), FirewallOption::Unchecked);
    EXPECT_EQ(card.owner->data.Get(CARDPROP_FWDONTASKAGAIN), FirewallOption::Checked);
}

TEST_F(FirewallCard, TheCountdownTakesTheDefaultAnswerUnlessItIsStopped)
{
    const auto timed = [](int16_t seconds) {
        const CProperties data = Event();
        data.Set(CARDPROP_FWDEFAULTBUTTON, CardButtons::BlockOnce);
        data.Set(CARDPROP_FWCOUNTDOWNSOURCE, seconds);
        return data;
    };

    const CProperties brief = timed(1);
    const auto owner = AddOwner(brief);
    HWND window = nullptr;
    ASSERT_OK(Show(brief, window));
    ASSERT_TRUE(owner->WaitFor(CARDNOTIFY_CLOSED));
    EXPECT_EQ(owner->data.Get(CARDPROP_USERACTION), CardElement::BlockOnce);

    const TestCard card = Open(timed(600));
    EXPECT_EQ(card.Evaluate(IS_CLOSE_RESTRICTED), false);
    card.Click("#fwTimeStop");
    EXPECT_TRUE(WaitUntil([&] { return !card.IsShown("count-down"); }));
}

TEST_F(FirewallCard, TheSystemsOwnTrafficIsShownWithoutAReputation)
{
    const CProperties data = Event();
    data.Set(CARDPROP_FILEPATH, L"SYSTEM");
    const TestCard card = Open(data);
    EXPECT_EQ(card.Variable("SystemAlert"), "1");
    EXPECT_EQ(card.Variable("netmeter_no_traffic"), std::nullopt);
    EXPECT_FALSE(data.Has(CARDPROP_PXWFILEOBJECT));
    card.Click(CardElement::BlockOnce);
    EXPECT_EQ(card.Answer(), CardElement::BlockOnce);
}

TEST_F(FirewallCard, ASecondCardForTheProgramGivesWay)
{
    const TestCard first = Open(Event());
    const CProperties data = CProperties::Create();
    data.Set(CARDPROP_CARDKIND, CardKind::FirewallAlert);
    data.Set(CARDPROP_FILEPATH, *first.data.Get(CARDPROP_FILEPATH));
    const auto owner = AddOwner(data);
    HWND window = nullptr;
    Show(data, window);
    ASSERT_TRUE(owner->WaitFor(CARDNOTIFY_CLOSED));
    EXPECT_EQ(owner->data.Get(CARDPROP_USERACTION), CardElement::Replaced);
    EXPECT_TRUE(IsWindowVisible(first.Handle()));
}

TEST_F(FirewallCard, HostileFieldsShowAsTheyStand)
{
    const std::string hostile = "'\"><b evil>&amp;%s";
    const CStringW text = FromUtf8(hostile);
    const std::pair<FirewallRule, size_t> timesShown[] = {
        {FirewallRule::Connection, 8},    {FirewallRule::ChangedModules, 7}, {FirewallRule::ProgramControl, 3},
        {FirewallRule::WindowMessage, 3}, {FirewallRule::ComponentUse, 2},   {FirewallRule::ProgramLaunch, 2},
    };
    for (const auto& [kind, times] : timesShown)
    {
        const CProperties data = Event();
        data.Set(CARDPROP_FWRULEKIND, kind);
        data.Set(CARDPROP_FWFLAG139, true);
        for (const TextProperty key :
             {CARDPROP_FILENAME, CARDPROP_FWTITLE, CARDPROP_FWHEADERTEXT, CARDPROP_FWDETAIL, CARDPROP_FWFIELD138,
              CARDPROP_FWFIELD152, CARDPROP_FWFIELD153, CARDPROP_FWFIELD154, CARDPROP_FWFIELD155, CARDPROP_FWFIELD156,
              CARDPROP_FWFIELD157, CARDPROP_FWITEMTEXT})
            data.Set(key, text);
        for (const TextProperty key : {CARDPROP_FWENDPOINT1, CARDPROP_FWENDPOINT2})
            data.Set(key, text + L" (" + text + L")");
        const Ref<cf::IObjectList> items = cf::CreateObjectList();
        items->Append(cf::CreateStringValue(text).Get());
        data.Set(CARDPROP_FWITEMLIST, items);

        const TestCard card = Open(data);
        EXPECT_EQ(card.Count("[evil]"), 0);
        EXPECT_EQ(card.Evaluate("document.getElementById('rule').innerText.split(" + nlohmann::json(hostile).dump() +
                                ").length - 1"),
                  times);
        card.Click(CardElement::BlockOnce);
        EXPECT_EQ(card.Answer(), CardElement::BlockOnce);
    }
}

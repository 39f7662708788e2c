/*
 * Runs firewall alert cards from end to end: a test fills a property collection, has the card
 * shown in a window, looks at the page through scripts and page variables, and then reads what the
 * owner was told. Event() supplies the common starting data and a test overrides only what it is
 * about. The collection is shared with the card, so values that the card fills in can be read back
 * from the same handle. Plugins and owner answers have to be in place before the card is shown,
 * because start-up already depends on them.
 */
#include "CardFixture.h"
#include "tests/support/MovedInstallation.h"

namespace
{
constexpr const char* IS_CLOSE_RESTRICTED = "document.documentElement.hasAttribute('close-restricted')";

class FirewallCard : public CardTest
{
protected:
    // The const handle still lets values be set, since it fixes which collection is used and not
    // what is in it. Later Set calls therefore override what FileCard filled in, as long as they
    // come before the card is opened.
    static CProperties Event(const nlohmann::json& record = FullReputationRecord())
    {
        const CProperties data = FileCard(CardKind::FirewallAlert, record);
        data.Set(CARDPROP_FWRULEKIND, FirewallRule::Connection);
        // The tests answer with these two buttons, so both have to be in the set.
        data.Set(CARDPROP_PRESETPAGESTYLE, CardButtons::PermitOnce | CardButtons::BlockOnce);
        return data;
    }
};

// Hands one kind of value on to the collection underneath, read and written. Its arguments are types.
// NOLINTBEGIN(bugprone-macro-parentheses)
#define FORWARD_VALUE(Kind, Read, Written)                                                                             \
    bool Get##Kind(DWORD key, Read* out) override                                                                      \
    {                                                                                                                  \
        return m_data->Get##Kind(key, out);                                                                            \
    }                                                                                                                  \
    bool Set##Kind(DWORD key, Written value) override                                                                  \
    {                                                                                                                  \
        return m_data->Set##Kind(key, value);                                                                          \
    }
// NOLINTEND(bugprone-macro-parentheses)

// A host's card data that refuse one value, as any collection may when its memory runs out.
class CRefusingData final : public CCountedObject<cf::IKeyValueCollection>
{
public:
    // Keeps only the numeric id of the property, because the overrides below are given raw keys.
    // The refused property has to be a bool, since no setter but SetBool compares the key.
    CRefusingData(CProperties data, Property<bool> refused) : m_data(std::move(data)), m_nRefused(refused.id) {}

    bool GetBool(DWORD key, bool* out) override { return m_data->GetBool(key, out); }
    // The refused key never reaches the collection underneath: the comparison fails first, false
    // is returned and the earlier state stays. For other keys the answer is that of the collection
    // itself.
    bool SetBool(DWORD key, bool value) override { return key != m_nRefused && m_data->SetBool(key, value); }

    DWORD GetCount() override { return m_data->GetCount(); }
    bool GetKeyAt(DWORD index, DWORD* key) override { return m_data->GetKeyAt(index, key); }
    bool Contains(DWORD key) override { return m_data->Contains(key); }
    size_t GetValueSize(DWORD key) override { return m_data->GetValueSize(key); }
    cf::ValueType GetValueType(DWORD key) override { return m_data->GetValueType(key); }
    bool Remove(DWORD key) override { return m_data->Remove(key); }
    void RemoveAll() override { m_data->RemoveAll(); }
    // The copy is made by the collection underneath, so it does not refuse anything.
    bool Clone(cf::IKeyValueCollection** out) override { return m_data->Clone(out); }

    bool GetBinaryValue(DWORD key, cf::IBufferValue** out) override { return m_data->GetBinaryValue(key, out); }
    bool GetBinary(DWORD key, void* buffer, size_t size) override { return m_data->GetBinary(key, buffer, size); }
    bool SetBinary(DWORD key, const void* data, size_t size) override { return m_data->SetBinary(key, data, size); }
    // Reading and writing take separate types because they can differ: StringW is read into a
    // cf::IValueObject but written from a plain wide string. A kind whose two types agree, such as
    // Double, names the same type twice.
    FORWARD_VALUE(Object, cf::IObject*, cf::IObject*)
    FORWARD_VALUE(Variant, VARIANT, const VARIANT*)
    FORWARD_VALUE(StringW, cf::IValueObject*, const wchar_t*)
    FORWARD_VALUE(StringA, cf::IBufferValue*, const char*)
    FORWARD_VALUE(SystemTime, SYSTEMTIME, const SYSTEMTIME*)
    FORWARD_VALUE(Guid, GUID, const GUID*)
    FORWARD_VALUE(Double, double, double)
    FORWARD_VALUE(UInt64, uint64_t, uint64_t)
    FORWARD_VALUE(Int64, int64_t, int64_t)
    FORWARD_VALUE(UInt32, DWORD, DWORD)
    FORWARD_VALUE(Int32, int32_t, int32_t)
    FORWARD_VALUE(UInt16, uint16_t, uint16_t)
    FORWARD_VALUE(Int16, int16_t, int16_t)
    FORWARD_VALUE(UInt8, uint8_t, uint8_t)
    FORWARD_VALUE(Int8, int8_t, int8_t)

private:
    const CProperties m_data;
    const DWORD m_nRefused;
};
#undef FORWARD_VALUE
} // namespace

TEST_F(FirewallCard, ShowsTheEventAndReportsTheOptionsWithTheChoice)
{
    WriteSetting(L"Features\\NetworkCost\\Settings", L"0", 3);
    const CProperties data = Event({{"trust", TRUST_POOR}, {"flags", 1}});
    data.Set(CARDPROP_FWHEADERTEXT, L"Firewall alert");
    // Starts checked, so the single click below has to leave it Unchecked. The other option is
    // given no start value here and has to end up Checked after its click.
    data.Set(CARDPROP_FWPUBLICNETWORK, FirewallOption::Checked);
    data.Set(CARDPROP_FWSHOWEXTRA, true);
    const TestCard card = Open(data);

    EXPECT_EQ(card.Title(), "Firewall alert");
    EXPECT_EQ(card.Variable("threatLevel"), "1");
    EXPECT_EQ(card.Variable("netmeter_no_traffic"), "1");
    // Event() names no CARDPROP_FWDEFAULTBUTTON, so closing is restricted. The countdown test sets
    // one and expects false from the same script.
    EXPECT_EQ(card.Evaluate(IS_CLOSE_RESTRICTED), true) << "the firewall has no answer of its own";
    EXPECT_EQ(data.Get(CARDPROP_FILENAME), L"viewer.exe");

    // The options are clicked before the button, because the button ends the card and the options
    // are reported along with that answer.
    card.Click("#fwPublicNetworkOption");
    card.Click("#fwDontAskAgain");
    card.Click(CardElement::PermitOnce);
    EXPECT_EQ(card.Answer(), CardElement::PermitOnce);
    EXPECT_EQ(card.owner->data.Get(CARDPROP_FWPUBLICNETWORK), FirewallOption::Unchecked);
    EXPECT_EQ(card.owner->data.Get(CARDPROP_FWDONTASKAGAIN), FirewallOption::Checked);
}

TEST_F(FirewallCard, TheCountdownTakesTheDefaultAnswerUnlessItIsStopped)
{
    // Builds an alert that has both a default button and a countdown, the two values that this
    // test needs together.
    const auto timed = [](int16_t seconds) {
        const CProperties data = Event();
        data.Set(CARDPROP_FWDEFAULTBUTTON, CardButtons::BlockOnce);
        data.Set(CARDPROP_FWCOUNTDOWNSOURCE, seconds);
        return data;
    };

    // Nobody clicks on this card. One second passes, the card closes by itself and the default
    // button is reported as the user's action.
    const CProperties brief = timed(1);
    const auto owner = AddOwner(brief);
    HWND window = nullptr;
    ASSERT_OK(Show(brief, window));
    ASSERT_TRUE(owner->WaitFor(CARDNOTIFY_CLOSED));
    EXPECT_EQ(owner->data.Get(CARDPROP_USERACTION), CardElement::BlockOnce);

    // Ten minutes leave ample time to stop the countdown by hand, so that it cannot run out during
    // the test.
    const TestCard card = Open(timed(600));
    EXPECT_EQ(card.Evaluate(IS_CLOSE_RESTRICTED), false);
    card.Click("#fwTimeStop");
    // The page changes some time after the click, so the test polls instead of looking once.
    EXPECT_TRUE(WaitUntil([&] { return !card.IsShown("count-down"); }));
}

TEST_F(FirewallCard, TheSystemsOwnTrafficIsShownWithoutAReputation)
{
    const CProperties data = Event();
    // Replaces the path that Event() put in, and has to do so before the card is opened.
    data.Set(CARDPROP_FILEPATH, L"SYSTEM");
    const TestCard card = Open(data);
    EXPECT_EQ(card.Variable("SystemAlert"), "1");
    // An empty optional means that the page has no such variable at all, which is different from
    // one that holds 0.
    EXPECT_EQ(card.Variable("netmeter_no_traffic"), std::nullopt);
    EXPECT_FALSE(data.Has(CARDPROP_PXWFILEOBJECT));
    card.Click(CardElement::BlockOnce);
    EXPECT_EQ(card.Answer(), CardElement::BlockOnce);
}

TEST_F(FirewallCard, IsShownWithoutAnErrorReportWhenItsDataCannotBeFilled)
{
    // The object made here is a temporary, so the collection lives on through the handle in data.
    // The refusal strikes only one flag; all other values are stored in the event underneath.
    const CProperties data = MakeObject<CRefusingData>(Event(), CARDPROP_FIREWALLCARD).Get();
    const TestCard card = Open(data);
    EXPECT_FALSE(data.Has(CARDPROP_PUBLISHER)) << "the reputation comes after the refused value";
    EXPECT_THAT(ErrorReports(), testing::Not(testing::HasSubstr("StandardCardDocument")));
    // A card whose data were filled only in part still has to take an answer.
    card.Click(CardElement::BlockOnce);
    EXPECT_EQ(card.Answer(), CardElement::BlockOnce);
}

// The community data plugin's service and the real-time protection are both things that a card can do without.
TEST_F(FirewallCard, IsShownWithoutAnObjectThatAPluginLoadsButDoesNotGive)
{
    const std::pair<const wchar_t*, const wchar_t*> plugins[] = {
        {L"PXW.dll", L"empty-handed-plugin.dll"},
        {L"Kvelt64.dll", L"empty-handed-plugin.dll"},
        {L"Kvelt64.dll", L"declining-plugin.dll"},
    };
    // Numbers the passes from 1: it gives each installation a directory of its own, installation1
    // to installation3, and picks the first pass for the screenshot.
    int copy = 0;
    for (const auto& [plugin, standIn] : plugins)
    {
        // Declared before the card, so it is destroyed after it and the replaced plugin stays in
        // place for as long as the card is open.
        const CMovedInstallation installation(TempPath(Formatted(L"installation%d", ++copy)),
                                              {{plugin, ProgramPath(standIn)}});
        const CProperties data = Event();
        const TestCard card = Open(data);
        // The CStringW makes this a comparison of texts and not of two addresses. The publisher is
        // missing in the first pass, where PXW.dll is replaced, and present in the two passes that
        // replace Kvelt64.dll.
        EXPECT_EQ(data.Has(CARDPROP_PUBLISHER), plugin != CStringW(L"PXW.dll")) << ToUtf8(standIn);
        if (copy == 1)
            card.SaveScreenshot(L"card-firewall-without-reputation");
        card.Click(CardElement::BlockOnce);
        EXPECT_EQ(card.Answer(), CardElement::BlockOnce) << ToUtf8(standIn);
    }
    EXPECT_THAT(ErrorReports(), testing::Not(testing::HasSubstr("0x80004002")));
}

// The community data plugin answers for the attachment last: one that gives no object lets the card start up
// whatever the owner said.
TEST_F(FirewallCard, AnOwnerThatFailsTheAttachmentStopsTheStartUpUnlessThePluginGivesNoService)
{
    for (const bool hasService : {true, false})
    {
        // Stays empty in the first pass, which uses the installation as it is. It is declared
        // outside the if so that a replacement outlives the card of its pass.
        std::optional<CMovedInstallation> installation;
        if (!hasService)
            installation.emplace(TempPath(L"installation"),
                                 CMovedInstallation::Replacement{L"PXW.dll", ProgramPath(L"empty-handed-plugin.dll")});
        const CProperties data = Event();
        const auto owner = AddOwner(data);
        // Has to be set before Show, since the card asks its owner while it starts up.
        owner->answer = E_UNEXPECTED;
        HWND window = nullptr;
        // Show succeeds in both passes: the owner's failure does not come back through its result.
        ASSERT_OK(Show(data, window));
        // Put together by hand, so that the card is tied to the owner whose answer was prepared
        // above.
        const TestCard card{CPageWindow::WaitFor(window), data, owner, &m_ui};
        if (hasService)
        {
            // A value that the card writes once the owner has answered reaches the page behind all that its start-up
            // would have written.
            ASSERT_TRUE(owner->WaitFor(CARDNOTIFY_ATTACHED));
            card.Post(WMU_USERTRUST_DONE, 0, USERTRUST_TRUSTED);
            ASSERT_TRUE(card.WaitForVariable("userTrustRating", std::to_string(USERTRUST_TRUSTED)));
            EXPECT_EQ(card.Variable("producttype"), std::nullopt) << "the page was never finished";
        }
        else
            EXPECT_TRUE(card.WaitUntilTrue("document.getElementById('appcard').hasAttribute('producttype')"));
        // No button is clicked in either pass, so the card is closed through its window and has to
        // report Cancel.
        card.Post(WM_CLOSE);
        EXPECT_EQ(card.Answer(), CardElement::Cancel);
    }
}

TEST_F(FirewallCard, ASecondCardForTheProgramGivesWay)
{
    const TestCard first = Open(Event());
    const CProperties data = CProperties::Create();
    data.Set(CARDPROP_CARDKIND, CardKind::FirewallAlert);
    // The shared path is what makes this a card for the same program; apart from the kind, nothing
    // else is copied.
    data.Set(CARDPROP_FILEPATH, *first.data.Get(CARDPROP_FILEPATH));
    const auto owner = AddOwner(data);
    HWND window = nullptr;
    Show(data, window);
    ASSERT_TRUE(owner->WaitFor(CARDNOTIFY_CLOSED));
    EXPECT_EQ(owner->data.Get(CARDPROP_USERACTION), CardElement::Replaced);
    // The first card has to survive: it is the newcomer that closes, with Replaced as its action.
    EXPECT_TRUE(IsWindowVisible(first.Handle()));
}

TEST_F(FirewallCard, HostileFieldsShowAsTheyStand)
{
    // Holds both quotes, a tag, a ready-made entity and a format specifier, so that a missing
    // escape, a decoded entity or use as a format string would each change the text.
    const std::string hostile = "'\"><b evil>&amp;%s";
    const CStringW text = FromUtf8(hostile);
    // Counts the fields that a kind puts on the page. Connection has 8: activity, protocol,
    // network and history once each, and two endpoints that hold the text twice. ChangedModules
    // has 7: program, module and protocol once each, and again four from the endpoints.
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
        // An endpoint has the form "name (address)", so the hostile text fills both parts and
        // counts twice.
        for (const TextProperty key : {CARDPROP_FWENDPOINT1, CARDPROP_FWENDPOINT2})
            data.Set(key, text + L" (" + text + L")");
        const Ref<cf::IObjectList> items = cf::CreateObjectList();
        items->Append(cf::CreateStringValue(text).Get());
        data.Set(CARDPROP_FWITEMLIST, items);

        const TestCard card = Open(data);
        // The tag in the text would become an element with this attribute if it were taken as
        // markup.
        EXPECT_EQ(card.Count("[evil]"), 0);
        // Splitting at n occurrences gives n + 1 pieces, hence the subtraction. dump() turns the
        // text into a quoted script literal, and innerText gives the text as the reader sees it,
        // so text that was escaped twice would not be counted.
        EXPECT_EQ(card.Evaluate("document.getElementById('rule').innerText.split(" + nlohmann::json(hostile).dump() +
                                ").length - 1"),
                  times);
        card.Click(CardElement::BlockOnce);
        EXPECT_EQ(card.Answer(), CardElement::BlockOnce);
    }
}

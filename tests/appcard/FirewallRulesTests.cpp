/*
 * Checks the firewall rule texts and the threat level directly on property collections, without
 * opening a card. FullEvent() fills in every field that the rule kinds draw on, and ShownRows()
 * reduces the resulting markup to plain rows that can be compared as one string. The first test
 * pins which fields belong to which kind, the second takes fields away again, and the last runs a
 * table of ratings through ComputeThreatLevel().
 */
#include "tests/support/TestSupport.h"
#include "appcard/cards/FirewallRuleTexts.h"
#include "appcard/cards/FirewallThreatLevel.h"
#include "module/ResourceModules.h"
#include "tocsin/CardProperties.h"

#include <regex>

namespace
{
// The rows that the page would show, as "label: value;" without their markup.
std::string ShownRows(const Markup& rule)
{
    std::string text = ToUtf8(rule.Html());
    // The order matters. Hidden blocks go first, then a risk row that speaks of one or all is cut
    // down to that word, and only then are the remaining risk rows dropped. Tags are stripped last
    // because the earlier patterns need them: "<dt>Method</dt><dd>f157</dd>" becomes "Method:
    // f157;".
    for (const auto& [pattern, replacement] :
         {std::pair("<div[^>]*state='(notavailable)?'>.*?</div>", ""),
          std::pair("<dt>Risk</dt><dd>[^<]*? (one|all) of .*?</dd>", "$1;"), std::pair("<dt>Risk</dt>.*?</dd>", ""),
          std::pair("</dt>", ": "), std::pair("</dd>", ";"), std::pair("<[^>]*>", "")})
        text = std::regex_replace(text, std::regex(pattern), replacement);
    return text;
}

CProperties FullEvent(FirewallRule kind)
{
    // The texts come from the resource modules, so these are loaded before any text is built.
    LoadResourceModules();
    const CProperties card = CProperties::Create();
    card.Set(CARDPROP_FWRULEKIND, kind);
    card.Set(CARDPROP_FILENAME, L"a.exe");
    card.Set(CARDPROP_FWOUTBOUND, 1);
    card.Set(CARDPROP_FWFIELD138, L"TCP");
    card.Set(CARDPROP_FWENDPOINT1, L"here (10.0.0.1)");
    // 65535 is the highest port and 32768 the first that does not fit a signed 16-bit number, so a
    // signed conversion on the way would show.
    card.Set(CARDPROP_FWPORT1, 65535);
    card.Set(CARDPROP_FWENDPOINT2, L"there (10.0.0.2)");
    card.Set(CARDPROP_FWPORT2, 32768);
    // The ids follow one another from 152 to 157 and each value carries its id, so "f155" in a row
    // tells which field was used.
    for (DWORD id = CARDPROP_FWFIELD152.id; id <= CARDPROP_FWFIELD157.id; ++id)
        card.Set(TextProperty{id}, Formatted(L"f%u", id));

    const Ref<cf::IObjectList> items = cf::CreateObjectList();
    items->Append(cf::CreateStringValue(L"x.dll").Get());
    // A list among the names is not a string and has to be skipped: the expected rows go straight
    // from x.dll to y.dll.
    items->Append(cf::CreateObjectList().Get());
    items->Append(cf::CreateStringValue(L"y.dll").Get());
    card.Set(CARDPROP_FWITEMLIST, items);
    return card;
}
} // namespace

TEST(FirewallRules, EachKindShowsItsOwnFields)
{
    using enum FirewallRule;
    // The event is outbound, so the protocol row names the other computer's port, 32768.
    const char* connection = "Direction: outbound;Activity: f152;This computer: here 10.0.0.1:65535;"
                             "Protocol: TCP port 32768;Network: f153;Other computer: there 10.0.0.2:32768;";
    // Stripping the tags leaves nothing between list entries, so "No", "x.dll" and "y.dll" run
    // together as "Nox.dlly.dll". None and a number without a kind of its own give no rows.
    const std::pair<FirewallRule, const char*> cases[] = {
        {Connection, connection},
        {Listening, connection},
        {UnknownModules, "Direction: outbound;Loaded by: a.exe;This computer: here 10.0.0.1;"
                         "Unknown modules: First connection: Nox.dlly.dll;"
                         "Protocol: TCP port 32768;Other computer: there 10.0.0.2;"},
        {ChangedModules, "Direction: outbound;Loaded by: a.exe;This computer: here 10.0.0.1;"
                         "Changed modules: First connection: Nox.dll (changed)y.dll (changed);"
                         "Protocol: TCP port 32768;Other computer: there 10.0.0.2;"},
        {ProgramControl, "Activity: f152;Method: f157;Other program: f153;"},
        {InputMonitoring, "Activity: f152;"},
        {CodeInjection, "Activity: f152;Other program: f153;"},
        {DirectNetworkAccess, "Activity: f152;"},
        {ComponentUse, "Activity: f152;Component: f155;"},
        {WindowMessage, "one;Activity: f152;Message: f154;Other program: f153;"},
        {ProgramLaunch, "Activity: f152;Command line: f156;"},
        {None, ""},
        {FirewallRule{7}, ""},
    };
    for (const auto& [kind, rows] : cases)
        EXPECT_EQ(ShownRows(BuildFirewallRuleText(FullEvent(kind))), rows) << static_cast<DWORD>(kind);
}

TEST(FirewallRules, WhatAnEventLacksIsLeftOut)
{
    const CProperties card = FullEvent(FirewallRule::Connection);
    // Turns the event inbound, and the protocol row then takes its port from this computer: 65535
    // instead of 32768.
    card.Set(CARDPROP_FWOUTBOUND, 0);
    card.Set(CARDPROP_FWFLAG139, true);
    // Without a part in brackets the endpoint is shown whole.
    card.Set(CARDPROP_FWENDPOINT1, L"10.0.0.1");
    card.Remove(CARDPROP_FWPORT2);
    card.Remove(CARDPROP_FWFIELD152);
    card.Remove(CARDPROP_FWFIELD153);
    EXPECT_EQ(ShownRows(BuildFirewallRuleText(card)),
              "Direction: inbound;This computer: 10.0.0.1:65535;History: This is the program's first TCP connection.;"
              "Protocol: TCP port 65535;Other computer: there 10.0.0.2;");
    // The card still holds its module list, but a Connection rule does not show it.
    EXPECT_EQ(BuildItemListText(card), Markup());

    // The fields removed above stay away, so only the message is left, and the risk row speaks of
    // all where the full event had one.
    card.Set(CARDPROP_FWRULEKIND, FirewallRule::WindowMessage);
    EXPECT_EQ(ShownRows(BuildFirewallRuleText(card)), "all;Message: f154;");

    // This wipes the kind as well, which is why it is set again. The basic rows remain, with empty
    // values and port 0.
    card->RemoveAll();
    card.Set(CARDPROP_FWRULEKIND, FirewallRule::ChangedModules);
    EXPECT_FALSE(BuildItemListText(card));
    EXPECT_EQ(ShownRows(BuildFirewallRuleText(card)),
              "Direction: inbound;This computer: ;Protocol:  port 0;Other computer: ;");
}

TEST(FirewallRules, TheThreatLevelFollowsTheFirstRuleThatApplies)
{
    using enum FirewallThreatLevel;
    // Rows name only what differs from the defaults. The first shows that the user's trust
    // outweighs a bad rating, severity 4 and Terminate together. Severity 3 or 5 gives High even
    // for a trusted, vouched-for program. Being vouched for lowers TRUST_POOR from Medium to Low
    // but leaves TRUST_BAD at Medium.
    const struct
    {
        std::optional<Rating> trust;
        FirewallThreatLevel level;
        bool isVouchedFor = false;
        std::optional<DWORD> severity = {};
        CardButtons recommended = CardButtons::BlockOnce;
        Rating userTrust = USERTRUST_NONE;
    } cases[] = {
        {TRUST_BAD, None, false, 4, CardButtons::Terminate, USERTRUST_TRUSTED},
        {TRUST_TRUSTED, High, true, 3},
        {TRUST_TRUSTED, High, true, 5},
        {TRUST_TRUSTED, None, true, 6},
        {TRUST_GOOD, High, false, 1, CardButtons::Terminate},
        {TRUST_GOOD, High, false, 1, CardButtons::BlockAlways},
        {TRUST_UNKNOWN, Low},
        {TRUST_UNPROVEN, Medium, true},
        {TRUST_BAD, Medium, true},
        {TRUST_POOR, Medium},
        {TRUST_POOR, Low, true},
        {TRUST_FAVOURABLE, Medium},
        {TRUST_FAVOURABLE, None, true},
        {TRUST_GOOD, None},
        {std::nullopt, Low},
        {std::nullopt, None, false, 2},
    };
    for (const auto& test : cases)
    {
        const CProperties card = CProperties::Create();
        card.Set(CARDPROP_ALERTCLASS, test.recommended);
        card.Set(CARDPROP_USERTRUSTRATING, test.userTrust);
        // An empty optional leaves the property out altogether, so a missing value is tested and
        // not a zero.
        if (test.trust)
            card.Set(CARDPROP_TRUSTRATING, *test.trust);
        if (test.severity)
            card.Set(CARDPROP_FWFIELD143, *test.severity);
        // The loop variable is a reference into the array, so the difference of addresses is the
        // index of the row, counted from 0.
        EXPECT_EQ(ComputeThreatLevel(card, test.isVouchedFor), test.level) << "case " << &test - cases;
    }
}

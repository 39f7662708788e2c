/*
 * Turns a firewall event into markup by filling string templates from the card data.
 * BuildFirewallRuleText picks a template by the rule kind and lets CRuleText supply its arguments;
 * BuildItemListText makes one line for each listed item and also serves the module rules.
 * Arguments are matched to a template by position, so a template and the call that fills it have
 * to change together.
 */
#include "appcard/cards/FirewallRuleTexts.h"

#include "strings/CardPageStrings.h"
#include "strings/FirewallStrings.h"
#include "tocsin/CardProperties.h"

namespace
{
// The page hides a row in any other state.
constexpr const wchar_t* ROW_SHOWN = L"available";

// "name (address)", the name with the blank behind it. Without parentheses all of it is the name.
struct Endpoint
{
    explicit Endpoint(const CStringW& text)
    {
        int position = 0;
        name = text.Tokenize(L"(", position);
        // On an empty text the first Tokenize sets position to -1, which a further call would
        // reject as an invalid argument. The test for an empty name avoids that call.
        address = name.IsEmpty() ? text : text.Tokenize(L")", position);
    }

    CStringW AddressWith(std::optional<uint16_t> port) const
    {
        return port ? Formatted(L"%s:%d", address, *port) : address;
    }

    CStringW name;
    CStringW address;
};

Markup Cell(const auto& content)
{
    return Markup::Load(IDS_FIREWALL_CELL).Format(content);
}

// Fills the templates from one event. Those for the network take their arguments in an order of their own; the
// others take a state and a cell for each of their fields.
class CRuleText
{
public:
    // Only a reference to the card is kept, so the card must outlive this object.
    explicit CRuleText(const CProperties& card) : m_card(card) {}

    Markup Connection() const
    {
        const CStringW protocol = m_card.GetOrDefault(CARDPROP_FWFIELD138);
        const Endpoint local(m_card.GetOrDefault(CARDPROP_FWENDPOINT1));
        const Endpoint remote(m_card.GetOrDefault(CARDPROP_FWENDPOINT2));
        // The protocol fills two places, with an empty cell between them. Local values come from
        // the first endpoint and port, remote ones from the second.
        return Markup::Load(IDS_RULE_CONNECTION)
            .Format(Direction(), State(CARDPROP_FWFIELD152), Field(CARDPROP_FWFIELD152), local.name,
                    local.AddressWith(m_card.Get(CARDPROP_FWPORT1)), IsFlagged() ? ROW_SHOWN : L"notavailable",
                    protocol, Cell(Markup()), protocol, TargetPort(), State(CARDPROP_FWFIELD153),
                    Field(CARDPROP_FWFIELD153), remote.name, remote.AddressWith(m_card.Get(CARDPROP_FWPORT2)));
    }

    Markup Modules(UINT templateId) const
    {
        const auto items = BuildItemListText(m_card);
        const Markup flag = Markup::Load(IDS_RULE_FLAG).Format(IsFlagged() ? L"Yes" : L"No");
        // The flag line goes in front of the items in one cell. The cell is built when there are
        // items or the flag is set; with neither it stays empty, so a plain "No" is not shown by
        // itself.
        const Markup modules = items || IsFlagged() ? Cell(flag + items.value_or(Markup())) : Markup();
        const Endpoint local(m_card.GetOrDefault(CARDPROP_FWENDPOINT1));
        const Endpoint remote(m_card.GetOrDefault(CARDPROP_FWENDPOINT2));
        return Markup::Load(templateId)
            .Format(Direction(), State(CARDPROP_FILENAME), Field(CARDPROP_FILENAME), local.name, local.address,
                    items ? ROW_SHOWN : L"", modules, m_card.GetOrDefault(CARDPROP_FWFIELD138), TargetPort(),
                    remote.name, remote.address);
    }

    Markup WindowMessage() const
    {
        // CARDPROP_FWFIELD153 decides the wording as well as its own row: without it the message
        // counts as sent to all.
        const wchar_t* receivers = m_card.Has(CARDPROP_FWFIELD153) ? L"one" : L"all";
        return Fields(IDS_RULE_WINDOW_MESSAGE, std::tuple(receivers), CARDPROP_FWFIELD154, CARDPROP_FWFIELD153);
    }

    // Each such rule begins with what the program is doing.
    Markup Activity(UINT templateId, auto... keys) const { return Fields(templateId, std::tuple(), keys...); }

private:
    Markup Fields(UINT templateId, auto leading, auto... keys) const
    {
        // Each key yields two arguments, a state and a cell. ProgramControl therefore passes six,
        // for fields 152, 157 and 153 in that order; WindowMessage passes seven, as the receivers
        // come first.
        const auto row = [&](TextProperty key) { return std::tuple(State(key), Field(key)); };
        return std::apply([&](const auto&... arguments) { return Markup::Load(templateId).Format(arguments...); },
                          std::tuple_cat(leading, row(CARDPROP_FWFIELD152), row(keys)...));
    }

    // Presence counts here, not content: a property that is set to an empty text still shows its
    // row.
    const wchar_t* State(TextProperty key) const { return m_card.Has(key) ? ROW_SHOWN : L""; }
    Markup Field(TextProperty key) const { return m_card.Has(key) ? Cell(m_card.GetOrDefault(key)) : Markup(); }

    bool IsFlagged() const { return m_card.GetOrDefault(CARDPROP_FWFLAG139); }
    bool IsOutbound() const { return m_card.GetOrDefault(CARDPROP_FWOUTBOUND) != 0; }
    const wchar_t* Direction() const { return IsOutbound() ? L"out" : L"in"; }
    // The port at the receiving end. For an outbound connection from port 50000 to port 443 it is
    // 443; for an inbound one it is the local port.
    int TargetPort() const { return m_card.GetOrDefault(IsOutbound() ? CARDPROP_FWPORT2 : CARDPROP_FWPORT1); }

    const CProperties& m_card;
};

Markup ItemTemplate(std::optional<FirewallRule> kind)
{
    if (kind == FirewallRule::UnknownModules)
        return Markup::Load(IDS_RULE_UNKNOWN_MODULE);
    // Other kinds, and a missing one, get an empty template, so their items add no text.
    return kind == FirewallRule::ChangedModules ? Markup::Load(IDS_RULE_CHANGED_MODULE) : Markup();
}
} // namespace

Markup BuildFirewallRuleText(const CProperties& card)
{
    const CRuleText rule(card);
    // A missing kind is treated as None, which has no case of its own and ends in the empty
    // default.
    switch (card.Get(CARDPROP_FWRULEKIND).value_or(FirewallRule::None))
    {
    case FirewallRule::Connection:
    case FirewallRule::Listening:
        return rule.Connection();
    case FirewallRule::UnknownModules:
        return rule.Modules(IDS_RULE_UNKNOWN_MODULES);
    case FirewallRule::ChangedModules:
        return rule.Modules(IDS_RULE_CHANGED_MODULES);
    case FirewallRule::ProgramControl:
        return rule.Activity(IDS_RULE_PROGRAM_CONTROL, CARDPROP_FWFIELD157, CARDPROP_FWFIELD153);
    case FirewallRule::InputMonitoring:
        return rule.Activity(IDS_RULE_INPUT_MONITORING);
    case FirewallRule::CodeInjection:
        return rule.Activity(IDS_RULE_CODE_INJECTION, CARDPROP_FWFIELD153);
    case FirewallRule::DirectNetworkAccess:
        return rule.Activity(IDS_RULE_DIRECT_NETWORK_ACCESS);
    case FirewallRule::ComponentUse:
        return rule.Activity(IDS_RULE_COMPONENT_USE, CARDPROP_FWFIELD155);
    case FirewallRule::WindowMessage:
        return rule.WindowMessage();
    case FirewallRule::ProgramLaunch:
        return rule.Activity(IDS_RULE_PROGRAM_LAUNCH, CARDPROP_FWFIELD156);
    default:
        return {};
    }
}

std::optional<Markup> BuildItemListText(const CProperties& card)
{
    const Ref<cf::IObjectList> items = card.Get(CARDPROP_FWITEMLIST);
    if (!items || items->GetCount() == 0)
        return std::nullopt;

    const Markup line = ItemTemplate(card.Get(CARDPROP_FWRULEKIND));
    Markup text;
    Ref<cf::IObject> item;
    // The loop ends when GetAt finds no further item. Items that hold no value are passed over.
    for (DWORD index = 0; items->GetAt(index, &item); ++index)
    {
        if (const auto value = item.As<cf::IValueObject>())
            text += line.Format(value->GetText());
    }
    return text;
}

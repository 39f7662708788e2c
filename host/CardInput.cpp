/*
 * Fills a card's properties from a JSON file and turns the user's answer back into JSON.
 * ReadCardFile looks each member up in FIELDS, whose rows pair a name with a property and a
 * reader; the reader converts the value or rejects it. DescribeAnswer goes the other way and reads
 * the properties that hold the outcome. Both directions share CHOICES, so a button and the answer
 * it gives have the same name in the input and the output.
 */
#include "CardInput.h"

#include "tocsin/AlertOptions.h"
#include "tocsin/CardProperties.h"

#include <avgate/ScanEngine.h>
#include <cf/Paths.h>

namespace
{
constexpr Named<CardKind> KINDS[] = {
    {"fileDetails", CardKind::FileDetails}, {"download", CardKind::DownloadAdvisor},
    {"signature", CardKind::Signature},     {"behavioural", CardKind::Behavioural},
    {"exploit", CardKind::Exploit},         {"quarantine", CardKind::QuarantineOptions},
    {"firewall", CardKind::FirewallAlert},  {"unknown", CardKind::Unknown},
};

constexpr Named<CloseMode> CLOSE_MODES[] = {
    {"free", CloseMode::Free},
    {"locked", CloseMode::Locked},
    {"confirm", CloseMode::Confirm},
};

constexpr Named<FirewallRule> FIREWALL_RULES[] = {
    {"connection", FirewallRule::Connection},         {"listening", FirewallRule::Listening},
    {"unknownModules", FirewallRule::UnknownModules}, {"changedModules", FirewallRule::ChangedModules},
    {"programControl", FirewallRule::ProgramControl}, {"inputMonitoring", FirewallRule::InputMonitoring},
    {"codeInjection", FirewallRule::CodeInjection},   {"directNetworkAccess", FirewallRule::DirectNetworkAccess},
    {"componentUse", FirewallRule::ComponentUse},     {"windowMessage", FirewallRule::WindowMessage},
    {"programLaunch", FirewallRule::ProgramLaunch},
};

// Searched by name when buttons are read and by action when an answer is described. Both must
// therefore stay unique, as the first matching row wins.
struct Choice
{
    const char* name;
    CardButtons button;
    CardElement action;
};

constexpr Choice CHOICES[] = {
    {"close", CardButtons::Close, CardElement::Cancel},
    {"allow", CardButtons::Allow, CardElement::Allow},
    {"block", CardButtons::Block, CardElement::Block},
    {"delete", CardButtons::Delete, CardElement::Delete},
    {"restore", CardButtons::Restore, CardElement::Restore},
    {"removeFromHistory", CardButtons::RemoveFromHistory, CardElement::RemoveFromHistory},
    {"submit", CardButtons::Submit, CardElement::Submit},
    {"exclude", CardButtons::Exclude, CardElement::Exclude},
    {"restoreAndExclude", CardButtons::RestoreAndExclude, CardElement::RestoreAndExclude},
    {"review", CardButtons::Review, CardElement::Review},
    {"repairTool", CardButtons::RepairTool, CardElement::RepairTool},
    {"allowAlways", CardButtons::AllowAlways, CardElement::AllowAlways},
    {"permitOnce", CardButtons::PermitOnce, CardElement::PermitOnce},
    {"permitInstance", CardButtons::PermitInstance, CardElement::PermitInstance},
    {"blockAlways", CardButtons::BlockAlways, CardElement::BlockAlways},
    {"blockOnce", CardButtons::BlockOnce, CardElement::BlockOnce},
    {"blockInstance", CardButtons::BlockInstance, CardElement::BlockInstance},
    {"manualConfigure", CardButtons::ManualConfigure, CardElement::ManualConfigure},
    {"autoConfigure", CardButtons::AutoConfigure, CardElement::AutoConfigure},
    {"permitTraffic", CardButtons::PermitTraffic, CardElement::PermitTraffic},
    {"terminate", CardButtons::Terminate, CardElement::Terminate},

    // Answers that no button stands for.
    {"quarantine", CardButtons::None, CardElement::Quarantine},
    {"replaced", CardButtons::None, CardElement::Replaced},
};

// One name, or an array of them.
CardButtons ReadButtons(const CJsonInput& input)
{
    CardButtons buttons = CardButtons::None;
    // A single name is wrapped in a vector so that both forms share the loop. "allow" gives Allow,
    // ["allow", "block"] gives both flags combined, and an empty array gives None.
    for (const CJsonInput& item : input.Raw().is_array() ? input.Items() : std::vector{input})
    {
        const auto* choice =
            std::ranges::find_if(CHOICES, [&](const Choice& known) { return item.Raw() == known.name; });
        // Rows with CardButtons::None exist only to name answers, so "quarantine" is refused here
        // although the table knows it. The line after relies on Reject not returning, as choice
        // may be the end of the table.
        if (choice == std::end(CHOICES) || choice->button == CardButtons::None)
            item.Reject("must name a button, such as allow, block or close");
        buttons = buttons | choice->button;
    }
    return buttons;
}

Ref<cf::IBufferValue> ReadHex(const CJsonInput& input)
{
    // The text "0aff" becomes the two bytes 0x0A and 0xFF. The result is dereferenced below, so
    // Reject must not return here either.
    const auto bytes = FromHex(ToUtf8(input.Text()));
    if (!bytes)
        input.Reject("must be pairs of hexadecimal digits");
    return cf::CreateBufferValue(*bytes);
}

// The scan engine makes the record, as it does for a threat that it has found.
Ref<IThreatRecord> ReadThreat(const CJsonInput& input)
{
    Ref<IThreatImport> scanner;
    if (FAILED(cf::CreateObject(IThreatImport::ID, scanner)))
        input.Reject("cannot be read without the scan engine's library");

    Ref<IThreatRecord> threat;
    Ref<cf::IValueObject> complaint;
    // The JSON value is written out as text again, because Import parses the threat itself. The
    // temporary string lives until the call has ended, which is long enough for the pointer. The
    // complaint is optional and is added to the message only if there is one.
    if (FAILED(scanner->Import(input.Raw().dump().c_str(), &threat, &complaint)))
        input.Reject("is not a threat" + (complaint ? ": " + ToUtf8(complaint->GetText()) : ""));
    return threat;
}

Ref<cf::IObjectList> ReadTexts(const CJsonInput& input)
{
    const Ref<cf::IObjectList> list = cf::CreateObjectList();
    for (const CJsonInput& item : input.Items())
        list->Append(cf::CreateStringValue(item.Text()).Get());
    return list;
}

SYSTEMTIME ReadUtcTime(const CJsonInput& input)
{
    // Starting from zero matters: the text has no milliseconds, and the conversion below checks
    // that field too.
    SYSTEMTIME time = {};
    FILETIME valid;
    constexpr int FIELD_COUNT = 6;
    // Two checks are needed. The scan makes sure that all six numbers are there, and
    // SystemTimeToFileTime refuses impossible values: a month of 13 scans without trouble and
    // fails only in the conversion. The converted time itself is not used.
    if (sscanf(ToUtf8(input.Text()).c_str(), "%4hu-%2hu-%2huT%2hu:%2hu:%2huZ", &time.wYear, &time.wMonth, &time.wDay,
               &time.wHour, &time.wMinute, &time.wSecond) != FIELD_COUNT ||
        !SystemTimeToFileTime(&time, &valid))
        input.Reject("must be a time such as 2025-03-14T09:30:00Z");
    return time;
}

FirewallOption ReadFirewallOption(const CJsonInput& input)
{
    // A false is stored as Unchecked, which is not the same as leaving the member out:
    // DescribeAnswer reports the first and omits a property that was never set.
    return input.Bool() ? FirewallOption::Checked : FirewallOption::Unchecked;
}

// A path may start with a variable of the installation, such as %DATADIR%.
CStringW ReadPath(const CJsonInput& input)
{
    // A text for which the expansion yields nothing is taken as it stands.
    return cf::ExpandPathVariable(input.Text()).value_or(input.Text());
}

// The default reader of a Field, chosen at compile time by the property's type. CardButtons is
// tested ahead of the enum branch, which expects a number and not names. Any other enum is read
// through its underlying type.
template <class T>
T ReadValue(const CJsonInput& input)
{
    if constexpr (std::is_same_v<T, bool>)
        return input.Bool();
    else if constexpr (std::is_same_v<T, CStringW>)
        return input.Text();
    else if constexpr (std::is_same_v<T, CardButtons>)
        return ReadButtons(input);
    else if constexpr (std::is_enum_v<T>)
        return T{input.Number<std::underlying_type_t<T>>()};
    else
        return input.Number<T>();
}

// A member of the file, and the property that it fills.
struct Field
{
    // T is deduced from the property, so the property's type settles what the JSON must hold
    // unless a row brings its own reader. The lambda copies the key and the reader and hides T
    // behind one signature, which lets fields of different types share an array. The value is read
    // before Set is called, so a reader that rejects its input leaves the property untouched.
    template <class T, class Read = T (*)(const CJsonInput&)>
    Field(const char* name, Property<T> key, Read read = ReadValue<T>)
        : name(name), store([=](const CProperties& card, const CJsonInput& input) { card.Set(key, read(input)); })
    {
    }

    // Only a view, so the name must outlive the table; the string literals in FIELDS do.
    std::string_view name;
    std::function<void(const CProperties&, const CJsonInput&)> store;
};

// A row needs a reader only where the JSON form differs from the property's type: words for enums,
// hexadecimal text for buffers, arrays for lists. The Boolean "outbound" is stored as an int16_t,
// 0 or 1. Names must be unique, because the lookup stops at the first match.
const Field FIELDS[] = {
    {"kind", CARDPROP_CARDKIND, [](const CJsonInput& input) { return input.OneOf(KINDS); }},
    {"closeMode", CARDPROP_CLOSEMODE, [](const CJsonInput& input) { return input.OneOf(CLOSE_MODES); }},
    {"priority", ALERTOPT_PRIORITY},
    {"status", CARDPROP_STATUS},
    {"pageKind", CARDPROP_PAGEKIND},
    {"buttons", CARDPROP_PRESETPAGESTYLE},
    {"recommended", CARDPROP_DEFAULTBUTTON},
    {"optionChecked", CARDPROP_OPTIONCHECKED},
    {"helpTopic", CARDPROP_HELPTOPIC},
    {"confirmQuestion", CARDPROP_CONFIRMTEXT1},
    {"confirmText", CARDPROP_CONFIRMTEXT2},
    {"confirmAdvice", CARDPROP_CONFIRMTEXT3},
    {"confirmYes", CARDPROP_CONFIRMTEXT4},
    {"confirmNo", CARDPROP_CONFIRMTEXT5},

    {"path", CARDPROP_FILEPATH, ReadPath},
    {"displayName", CARDPROP_DISPLAYNAME},
    {"fileName", CARDPROP_FILENAME},
    {"sha256", CARDPROP_FILEHASH32, ReadHex},
    {"md5", CARDPROP_FILEHASH16, ReadHex},
    {"useDigest", CARDPROP_USEDIGEST},
    {"reputationLevel", CARDPROP_REPUTATIONLEVEL},
    {"location", CARDPROP_LOCATION},
    {"encodedLocation", CARDPROP_ENCODEDLOCATION},
    {"originNote", CARDPROP_ORIGINNOTE},
    {"performanceEventTime", CARDPROP_PERFEVENTTIME},
    {"gridRows", CARDPROP_GRIDROWS, ReadTexts},

    {"detectionType", CARDPROP_DETECTIONTYPE},
    {"threat", CARDPROP_THREATRECORD, ReadThreat},
    {"sourceFileTime", CARDPROP_SOURCEFILETIME},
    {"detectionName", CARDPROP_DETECTIONNAME},
    {"threatAddress", CARDPROP_RESPONSE},
    {"forceOverride", CARDPROP_FORCEOVERRIDE},
    {"allowOverride", CARDPROP_ALLOWOVERRIDE},
    {"advice", CARDPROP_FIELD119},

    {"eventTime", CARDPROP_EVENTTIME, ReadUtcTime},
    {"header", CARDPROP_FWHEADERTEXT},
    {"title", CARDPROP_FWTITLE},
    {"detail", CARDPROP_FWDETAIL},
    {"severity", CARDPROP_FWFIELD143},
    {"rule", CARDPROP_FWRULEKIND, [](const CJsonInput& input) { return input.OneOf(FIREWALL_RULES); }},
    {"outbound", CARDPROP_FWOUTBOUND, [](const CJsonInput& input) { return int16_t{input.Bool()}; }},
    {"protocol", CARDPROP_FWFIELD138},
    {"local", CARDPROP_FWENDPOINT1},
    {"localPort", CARDPROP_FWPORT1},
    {"remote", CARDPROP_FWENDPOINT2},
    {"remotePort", CARDPROP_FWPORT2},
    {"firstConnection", CARDPROP_FWFLAG139},
    {"modules", CARDPROP_FWITEMLIST, ReadTexts},
    {"activity", CARDPROP_FWFIELD152},
    {"target", CARDPROP_FWFIELD153},
    {"windowMessage", CARDPROP_FWFIELD154},
    {"component", CARDPROP_FWFIELD155},
    {"commandLine", CARDPROP_FWFIELD156},
    {"method", CARDPROP_FWFIELD157},
    {"defaultAnswer", CARDPROP_FWDEFAULTBUTTON},
    {"countdown", CARDPROP_FWCOUNTDOWNSOURCE},
    {"publicNetwork", CARDPROP_FWPUBLICNETWORK, ReadFirewallOption},
    {"offerDontAskAgain", CARDPROP_FWSHOWEXTRA},
    {"dontAskAgain", CARDPROP_FWDONTASKAGAIN, ReadFirewallOption},
};
} // namespace

void ReadCardFile(const CStringW& path, const CProperties& card)
{
    for (const auto& [name, input] : CJsonInput::ReadFile(path).Members())
    {
        const Field* field = std::ranges::find(FIELDS, std::string_view(name), &Field::name);
        // An unknown name is an error, so a misspelt member does not go unnoticed. Members are
        // stored as they are met, so those before the bad one are already on the card.
        if (field == std::end(FIELDS))
            input.Reject("is not known");
        field->store(card, input);
    }
}

Json DescribeAnswer(const CProperties& card)
{
    const auto action = card.Get(CARDPROP_USERACTION);
    // Without an action the answer is just a null, and the options below are not reported.
    if (!action)
        return {{"action", nullptr}};

    // An action without a row becomes "other", and the code still tells which one it was.
    const Choice* choice = std::ranges::find(CHOICES, *action, &Choice::action);
    Json answer = {{"action", choice == std::end(CHOICES) ? "other" : choice->name}, {"code", *action}};
    // Each option appears only if its property is set. ReadCardFile can set the same properties,
    // so on a card that it filled the value may be the one from the file.
    if (const auto checked = card.Get(CARDPROP_OPTIONCHECKED))
        answer["optionChecked"] = *checked;
    if (const auto option = card.Get(CARDPROP_FWPUBLICNETWORK))
        answer["publicNetwork"] = option == FirewallOption::Checked;
    if (const auto option = card.Get(CARDPROP_FWDONTASKAGAIN))
        answer["dontAskAgain"] = option == FirewallOption::Checked;
    return answer;
}

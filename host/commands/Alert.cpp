/*
 * Builds an alert from a JSON request, displays it and prints the user's answer as JSON. The
 * tables at the top tie the words of the file to the alert's values and setters, and both the
 * check of member names and the filling of the alert read them. Run checks the whole request for
 * unknown members first, then sets content, controls and options, and finally displays. A value
 * the alert turns down ends the command through Apply, before anything is shown.
 */
#include "Commands.h"
#include "JsonInput.h"
#include "Library.h"
#include "StandInUser.h"
#include "tocsin/Alert.h"

#include <cf/CountedObject.h>

namespace
{
constexpr Named<AlertType> TYPES[] = {
    {"success", AlertType::Success},
    {"information", AlertType::Information},
    {"warning", AlertType::Warning},
    {"critical", AlertType::Critical},
    {"threat-resolved", AlertType::ThreatResolved},
    {"threat-low", AlertType::ThreatLow},
    {"threat-medium", AlertType::ThreatMedium},
    {"threat-high", AlertType::ThreatHigh},
    {"prominent-success", AlertType::ProminentSuccess},
    {"prominent-information", AlertType::ProminentInformation},
    {"prominent-warning", AlertType::ProminentWarning},
    {"prominent-critical", AlertType::ProminentCritical},
};

constexpr Named<AlertButtons> LAYOUTS[] = {
    {"ok", AlertButtons::Ok},
    {"cancel-try-continue", AlertButtons::CancelTryContinue},
    {"ok-cancel", AlertButtons::OkCancel},
    {"retry-cancel", AlertButtons::RetryCancel},
    {"yes-no", AlertButtons::YesNo},
    {"yes-no-cancel", AlertButtons::YesNoCancel},
};

// Read in both directions: from word to value for "defaultButton", and from value to word for the
// printed answer.
constexpr Named<AlertButton> BUTTONS[] = {
    {"ok", AlertButton::Ok},        {"cancel", AlertButton::Cancel},
    {"try", AlertButton::TryAgain}, {"continue", AlertButton::Continue},
    {"retry", AlertButton::Retry},  {"yes", AlertButton::Yes},
    {"no", AlertButton::No},
};

// Each word is paired with the setter that takes its text. A new row is enough to support another
// text, since CheckMembers and SetContent both loop over this table.
constexpr Named<bool (IAlert::*)(const wchar_t*)> TEXTS[] = {
    {"caption", &IAlert::SetCaption},
    {"banner", &IAlert::SetThreatAreaHtml},
    {"title", &IAlert::SetTitle},
    {"brief", &IAlert::SetBriefDescription},
    {"details", &IAlert::SetDetailedDescription},
    {"prompt", &IAlert::SetPromptText},
    {"helpLink", &IAlert::SetHelpLinkText},
    {"folder", &IAlert::SetCustomFolder},
};

// Numbers that go through SetProperty. CheckMembers and SetOptions loop over these rows in the
// same way.
constexpr Named<Property<DWORD>> OPTIONS[] = {{"countdown", ALERTOPT_COUNTDOWN}, {"priority", ALERTOPT_PRIORITY}};

// Notes the ids of the links that are clicked. That of the help link is 0.
class CLinkLog final : public CCountedObject<IAlertCallback>
{
public:
    bool Callback(HWND, DWORD linkId, DWORD, AlertReason) override
    {
        return Guarded([&] {
            m_links.push_back(linkId);
            return true;
        });
    }

    const std::vector<DWORD>& Links() const { return m_links; }

private:
    std::vector<DWORD> m_links;
};

// The input should be the value that was just passed to the alert, because its place goes into the
// message, as in "alert.json: width was refused by the alert".
void Apply(const CJsonInput& input, bool accepted)
{
    if (!accepted)
        input.Reject("was refused by the alert");
}

void CheckMembers(const CJsonInput& request)
{
    // The fixed names are those that the functions below look up by hand. One that is read there
    // but not listed here would be rejected as unknown.
    std::vector<std::string_view> members = {"type",     "rows",    "detailsAfterTable", "actions", "defaultAction",
                                             "checkBox", "buttons", "defaultButton",     "width"};
    for (const auto& text : TEXTS)
        members.push_back(text.name);
    for (const auto& option : OPTIONS)
        members.push_back(option.name);
    request.AllowOnly(members);
}

void AddRow(IAlert& alert, const CJsonInput& row, IAlertCallback* links)
{
    row.AllowOnly({"key", "value", "file", "link"});
    const auto link = row.Find("link");
    const auto file = row.Find("file");
    const CStringW key = row.Get("key").Text();
    const CStringW value = row.Get("value").Text();
    // Only a row with "link" gets the callback: "link": 7 makes a click log 7, while a row without
    // it passes null and 0.
    IAlertCallback* callback = link ? links : nullptr;
    const DWORD linkId = link ? link->Number() : 0;
    // A "file" that is absent or false gives an ordinary row. Both calls take the same arguments.
    Apply(row, file && file->Bool() ? alert.AddTableFileLink(key, value, callback, linkId)
                                    : alert.AddTableLink(key, value, callback, linkId));
}

void SetContent(IAlert& alert, const CJsonInput& request, IAlertCallback* links)
{
    // Texts are applied in the order of the table, not of the file, and absent ones are left as
    // the alert has them.
    for (const auto& [name, setter] : TEXTS)
    {
        if (const auto text = request.Find(name))
            Apply(*text, (alert.*setter)(text->Text()));
    }
    const auto type = request.Find("type");
    // Always set, with Information standing in for a missing "type".
    alert.SetAlertType(type ? type->OneOf(TYPES) : AlertType::Information);
    if (const auto after = request.Find("detailsAfterTable"))
        Apply(*after, alert.SetDetailsAfterTable(after->Bool()));
    if (const auto rows = request.Find("rows"))
    {
        for (const CJsonInput& row : rows->Items())
            AddRow(alert, row, links);
    }
    if (request.Find("helpLink"))
        alert.SetLinkCallback(links);
}

void SetControls(IAlert& alert, const CJsonInput& request)
{
    // Added before "defaultAction" is applied, so the alert already has its actions when it
    // receives the index.
    if (const auto actions = request.Find("actions"))
    {
        for (const CJsonInput& action : actions->Items())
            Apply(action, alert.AddAction(action.Text()) != ALERT_NO_ACTION);
    }
    if (const auto index = request.Find("defaultAction"))
        Apply(*index, alert.SetDefaultAction(index->Number<int>()));
    if (const auto box = request.Find("checkBox"))
    {
        box->AllowOnly({"label", "checked"});
        const auto checked = box->Find("checked");
        // The label is required once "checkBox" is present, while a missing "checked" means
        // unticked.
        Apply(*box, alert.SetCheckBox(box->Get("label").Text(), checked && checked->Bool()));
    }

    const auto layout = request.Find("buttons");
    const auto button = request.Find("defaultButton");
    // Layout and default button go in with one call, so a refusal is reported against the whole
    // request and not against one member. Either may be missing, and Ok then takes its place.
    Apply(request, alert.SetButtons(layout ? layout->OneOf(LAYOUTS) : AlertButtons::Ok,
                                    button ? button->OneOf(BUTTONS) : AlertButton::Ok));
}

void SetOptions(IAlert& alert, const CJsonInput& request)
{
    if (const auto width = request.Find("width"))
        Apply(*width, alert.SetWidth(width->Number()));
    for (const auto& [name, key] : OPTIONS)
    {
        if (const auto value = request.Find(name))
            Apply(*value, alert.SetProperty(key.id, value->Number()));
    }
}

void Run(CArguments& arguments)
{
    const CStringW path = arguments.Take("FILE");
    // Checked before the file is read, so a stray argument fails the command before it does
    // anything.
    arguments.ExpectEnd();
    const CJsonInput request = CJsonInput::ReadFile(path);
    CheckMembers(request);

    // Kept here as well as handed to the alert, because the ids are read after the display.
    const auto links = MakeObject<CLinkLog>();
    const auto alert = CreateLibraryObject<IAlert>(OBJID_Alert);
    SetContent(*alert, request, links.Get());
    SetControls(*alert, request);
    SetOptions(*alert, request);

    const CStandInUser standIn(path, CStandInUser::Answer::PressEnter);
    const int action = alert->Display();
    if (action == ALERT_NO_ACTION)
        Fail("the alert was refused or got no answer; TOCSIN_TRACE=4 tells why");

    // Searches the table by value, so AlertButton::TryAgain is printed as "try".
    Json answer = {{"button", std::ranges::find(BUTTONS, alert->GetResult(), &Named<AlertButton>::value)->name}};
    // The answer mentions only what the request asked for. With actions, a check box and a clicked
    // link 7 it could read {"button":"ok","action":1,"checked":true,"links":[7]}.
    if (request.Find("actions"))
        answer["action"] = action;
    if (request.Find("checkBox"))
        answer["checked"] = alert->GetCheckBoxState();
    // Ids stand in the order of the clicks, and a link clicked twice appears twice.
    if (!links->Links().empty())
        answer["links"] = links->Links();
    PrintJson(answer);
}
} // namespace

// A const at namespace scope is normally private to its source file. The extern declaration in
// Commands.h is what lets the table in Main.cpp refer to this one, so that include has to stay.
const Command ALERT_COMMAND{L"alert", "FILE", "Shows a popup alert and prints the answer: alert examples/alert.json",
                            Run};

/*
 * Posts a notification described by a JSON file, then prints how it ended and what the user did.
 * Run checks the member names, fills the bridge through SetContent and SetOptions, and may start a
 * progress thread before it calls Display. The bridge is shared with that thread, and the result
 * log with the bridge's callbacks.
 */
#include "Commands.h"
#include "JsonInput.h"
#include "Library.h"
#include "NotificationServer.h"
#include "StandInUser.h"
#include "tocsin/NotifyBridge.h"

namespace
{
constexpr DWORD DEFAULT_TIMEOUT_MS = 8'000;
constexpr DWORD PROGRESS_STEP = 5;
constexpr DWORD PROGRESS_DONE = 100;

// These names double as members of the request: CheckMembers allows them and SetOptions looks them
// up, so a new row needs no other change. Rows here are read as booleans, those in NUMBERS as
// numbers.
constexpr Named<NotifyOption> SWITCHES[] = {
    {"closeButton", NotifyOption::ShowCloseButton},
    {"closeOnLink", NotifyOption::CloseOnLink},
    {"keepWhileHovered", NotifyOption::KeepWhileHovered},
    {"topmost", NotifyOption::Topmost},
};

constexpr Named<NotifyOption> NUMBERS[] = {
    {"type", NotifyOption::NotificationType}, {"state", NotifyOption::State}, {"healthy", NotifyOption::Healthy},
    {"priority", NotifyOption::Priority},     {"input", NotifyOption::Input},
};

constexpr Named<DWORD> RESULTS[] = {
    {"close-button", NOTIFYRESULT_CLOSEBUTTON},
    {"help-link", NOTIFYRESULT_HELPLINK},
    {"checked", NOTIFYRESULT_CHECKED},
    {"unchecked", NOTIFYRESULT_UNCHECKED},
};

// Notes what the user does. Read it once the notification has ended.
class CResultLog final : public CCountedObject<INotifyCallback>
{
public:
    bool OnNotifyAction(DWORD, DWORD resultCode, INotifyBridge*) override
    {
        return Guarded([&] {
            // A code that is not in RESULTS is logged as its bare number, so it still shows up in
            // the output.
            const auto* known = std::ranges::find(RESULTS, resultCode, &Named<DWORD>::value);
            m_results.push_back(known != std::end(RESULTS) ? Json(known->name) : Json(resultCode));
            return true;
        });
    }

    const Json& Results() const { return m_results; }

private:
    Json m_results = Json::array();
};

void CheckMembers(const CJsonInput& request)
{
    // The views point at literals and at names in the constant tables, so they stay valid for as
    // long as the list is used.
    std::vector<std::string_view> members = {"caption", "text", "timeout", "helpLink", "checkBox", "progress"};
    for (const auto& option : SWITCHES)
        members.push_back(option.name);
    for (const auto& option : NUMBERS)
        members.push_back(option.name);
    request.AllowOnly(members);
}

void SetContent(INotifyBridge& bridge, const CJsonInput& request, INotifyCallback* results)
{
    bridge.SetText(request.Get("text").Text());
    bridge.SetCheckboxCallback(results);
    if (const auto caption = request.Find("caption"))
        bridge.SetCaption(caption->Text());
    if (const auto link = request.Find("helpLink"))
    {
        bridge.AddLink(NotifyLink::Help, link->Text(), results);
        bridge.SetOptionBool(NotifyOption::ShowHelpLink, true);
    }
    if (const auto box = request.Find("checkBox"))
    {
        // CheckMembers covers just the top level of the request, so a nested object checks its own
        // members.
        box->AllowOnly({"label", "checked"});
        const auto checked = box->Find("checked");
        bridge.SetCheckboxLabel(box->Get("label").Text());
        // A box without "checked" starts out unchecked.
        bridge.SetCheckboxState(checked && checked->Bool());
    }
}

void SetOptions(INotifyBridge& bridge, const CJsonInput& request)
{
    const auto timeout = request.Find("timeout");
    bridge.SetTimeout(timeout ? timeout->Number() : DEFAULT_TIMEOUT_MS);
    for (const auto& [name, option] : SWITCHES)
    {
        // An option that the request leaves out is not set at all, so the bridge keeps its own
        // default.
        if (const auto value = request.Find(name))
            bridge.SetOptionBool(option, value->Bool());
    }
    for (const auto& [name, option] : NUMBERS)
    {
        if (const auto value = request.Find(name))
            bridge.SetOptionDword(option, value->Number());
    }
}

// Plays a task that takes the given time, and reports on it while Display waits.
void StartProgress(cf::CThread& task, const Ref<INotifyBridge>& bridge, const CJsonInput& progress)
{
    progress.AllowOnly({"milliseconds", "doneText"});
    // There are 100 / 5 = 20 steps, so 4000 milliseconds give 200 a step. The division drops the
    // remainder, and less than 20 milliseconds give a step time of 0.
    const DWORD stepTime = progress.Get("milliseconds").Number() / (PROGRESS_DONE / PROGRESS_STEP);
    const CStringW doneText = progress.Get("doneText").Text();

    bridge->SetOptionBool(NotifyOption::ShowProgress, true);
    // Captures by value, because the thread goes on after this function has returned. The copied
    // Ref also keeps the bridge alive for it.
    const auto work = [=](const cf::CEvent& stop) {
        // The wait comes before the report, so 5 percent appears after the first step and 100
        // after the twentieth. A signalled stop event ends the loop early.
        for (DWORD percent = PROGRESS_STEP; percent <= PROGRESS_DONE && !stop.Wait(stepTime); percent += PROGRESS_STEP)
            bridge->SetProgress(percent);
        bridge->SetText(doneText);
    };
    Check(task.Start(work), "start the task");
}

const char* OutcomeOf(const Ref<INotifyBridge>& bridge, NotifyStatus status)
{
    if (status == NotifyStatus::Refused)
        return "refused";
    if (status != NotifyStatus::Done)
        Fail("the notification could not be posted; TOCSIN_TRACE=4 tells why");

    CProperties data;
    bridge.As<INotifyBridgeData>()->GetData(data.Put());
    // Done does not tell a held notification from one that was shown and ended, so the bridge's
    // data decides.
    return data.Get(NOTIFYDATA_OUTCOME) == NOTIFYOUTCOME_HELD ? "held" : "ended";
}

void Run(CArguments& arguments)
{
    const CStringW path = arguments.Take("FILE");
    arguments.ExpectEnd();
    const CJsonInput request = CJsonInput::ReadFile(path);
    CheckMembers(request);

    // IsServing is not asked here, so the command goes on even if this object is not the one that
    // serves the session.
    const CNotificationServer server;
    const auto log = MakeObject<CResultLog>();
    const auto bridge = CreateLibraryObject<INotifyBridge>(OBJID_NotifyBridge);
    SetContent(*bridge, request, log.Get());
    SetOptions(*bridge, request);

    // Lives in Run rather than in StartProgress, so that the thread object outlasts the Display
    // call.
    cf::CThread task;
    if (const auto progress = request.Find("progress"))
        StartProgress(task, bridge, *progress);

    const CStandInUser standIn(path, CStandInUser::Answer::Close);
    // A statement of its own, so that Display has returned before the log is read for the output.
    const char* outcome = OutcomeOf(bridge, bridge->Display(0));
    PrintJson({{"outcome", outcome}, {"results", log->Results()}});
}
} // namespace

const Command NOTIFY_COMMAND{
    L"notify", "FILE", "Posts a notification and prints what the user did: notify examples/notification.json", Run};

#include "Roads.h"

#include "host/desktop/PageWindows.h"
#include "tests/support/PageWindow.h"
#include "tests/support/ReputationData.h"
#include "tests/support/ShellRecorder.h"
#include "tests/support/ThreatData.h"
#include "tocsin/Alert.h"
#include "tocsin/AppCard.h"
#include "tocsin/NotificationQueue.h"
#include "tocsin/NotifyBridge.h"
#include "tocsin/Rep.h"
#include "tocsin/TelemetryWorker.h"

#include <cf/Telemetry.h>
#include <cf/Thread.h>

namespace
{
constexpr const wchar_t* KNOWN_FILE = L"viewer.exe";
constexpr const wchar_t* HELP_SIGNPOST_FILE = L"help-topic.html";

// Answers each window of the engine that comes up, by closing it unless told otherwise, as soon as `isRead` agrees.
// What it waits for may be lost to the fault under test, so it closes the window after a while; that changes how far
// the road is walked, never the verdict.
class CUser
{
public:
    using Answer = std::function<void(HWND window)>;

    static constexpr int MAX_LOOKS = 100; // of 10 ms at least

    explicit CUser(
        std::function<bool()> isRead = [] { return true; }, Answer answer = Close, int maxLooks = MAX_LOOKS)
        : m_isRead(std::move(isRead)), m_answer(std::move(answer)), m_nMaxLooks(maxLooks)
    {
        m_thread.Start([this](const cf::CEvent& stop) { Watch(stop); });
    }

    Outcome Sees() const { return m_nLooks > 0 ? Outcome::Shown : Outcome::Unseen; }

    static void Close(HWND window) { PostMessageW(window, WM_CLOSE, 0, 0); }

private:
    static constexpr DWORD LOOK_MS = 10;

    void Watch(const cf::CEvent& stop)
    {
        while (!stop.Wait(LOOK_MS))
        {
            for (const HWND window : VisiblePageWindows())
            {
                if (++m_nLooks > m_nMaxLooks)
                    Close(window);
                else if (m_isRead())
                    m_answer(window);
            }
        }
    }

    const std::function<bool()> m_isRead;
    const Answer m_answer;
    const int m_nMaxLooks;
    std::atomic<int> m_nLooks = 0;
    cf::CThread m_thread;
};

class CRepSink final : public CCountedObject<IRepResultSink>
{
public:
    HRESULT OnReputationReady(cf::IKeyValueCollection*) override { return S_OK; }

    HRESULT OnRequestDone(cf::IKeyValueCollection* result) override
    {
        isKnown = CProperties(result).GetOrDefault(CARDPROP_REPUTATIONDONE);
        done.Set();
        return S_OK;
    }

    bool isKnown = false;
    cf::CEvent done;
};

template <class Interface>
Ref<Interface> TryCreate(const CStagedLibrary& library, const GUID& objectId)
{
    Ref<Interface> object;
    return SUCCEEDED(library.Create(objectId, Interface::ID, object.PutVoid())) ? object : nullptr;
}

// A scanner keeps an engine of its own, so a threat can be had where the installation lacks one.
Ref<IThreatImport> Scanner()
{
    Ref<IThreatImport> scanner;
    const auto loader = cf::CreateObjectLoader();
    if (FAILED(cf::CreateObject(IThreatImport::ID, scanner)) && loader)
        loader->CreateObjectFromPath(ProgramPath(SCANNER_ENGINE), IThreatImport::ID, IThreatImport::ID,
                                     cf::LOADER_DEFAULT_FLAGS, scanner.PutVoid());
    return scanner;
}

// What a scan found: the items that the threat touched, and the file that it came in with its community data.
Ref<IThreatRecord> FoundThreat()
{
    const std::string file = ToUtf8(TempPath(KNOWN_FILE));
    const nlohmann::json threat = {
        {"type", "standard"},
        {"id", 40117},
        {"name", "Trojan.Sample.Pixelmole"},
        {"category", 2},
        {"level", "high"},
        {"state", "partlyRemoved"},
        {"lastUsed", "2026-12-01T09:30:00Z"},
        {"items",
         {{{"category", "infectedFile"}, {"path", file}, {"state", "done"}},
          {{"category", "process"}, {"path", file}, {"action", "terminate"}, {"state", "done"}},
          {{"category", "registryEntry"}, {"kind", "runKey"}, {"path", "HKEY_CURRENT_USER\\Run\\Pixelmole"}}}},
        {"file",
         {{"path", file},
          {"source", {{"location", "http://wallpapers.example.net/free/wallpapers%20hd.exe"}}},
          {"reputation", {{"trust", 2}, {"prevalence", 1}, {"age", 2}, {"firstSeen", "2026-08-14"}}},
          {"lineage", {{{"name", "wallpapers.exe"}, {"location", "http://wallpapers.example.net/"}}}}}},
    };
    const auto scanner = Scanner();
    Ref<IThreatRecord> record;
    Ref<cf::IValueObject> complaint;
    return scanner && SUCCEEDED(scanner->Import(threat.dump().c_str(), &record, &complaint)) ? record : nullptr;
}

std::string Selector(CardElement element)
{
    return "#element_" + std::to_string(static_cast<DWORD>(element));
}

// Fills the card's data, and has the user answer the card once `isRead` agrees.
template <class Fill, class IsRead>
Outcome ShowCard(const CStagedLibrary& library, Fill fill, IsRead isRead, const CUser::Answer& answer = CUser::Close,
                 int maxLooks = CUser::MAX_LOOKS)
{
    const auto alert = TryCreate<IAppCardAlert>(library, OBJID_AppCardAlert);
    CProperties card;
    if (!alert || FAILED(alert->GetData(card.Put())))
        return Outcome::Failed;

    fill(card);
    const CUser user([&] { return isRead(card); }, answer, maxLooks);
    return SUCCEEDED(alert->Show(nullptr)) ? user.Sees() : Outcome::Failed;
}

void FillFileCard(const CProperties& card)
{
    card.Set(CARDPROP_CARDKIND, CardKind::FileDetails);
    card.Set(CARDPROP_FILEPATH, TempPath(KNOWN_FILE));
}

// The details come last, from the reputation service.
bool IsFileCardRead(const CProperties& card)
{
    return card.Has(CARDPROP_TRUSTRATING) && card.Has(CARDPROP_GRIDROWS);
}

bool FillQuestion(IAlert& alert)
{
    alert.SetAlertType(AlertType::ThreatHigh);
    return alert.SetThreatAreaHtml(L"High-risk threat blocked") && alert.SetTitle(L"A program was stopped") &&
           alert.AddTableFileLink(L"File", TempPath(KNOWN_FILE)) && alert.AddAction(L"Quarantine it") == 0 &&
           alert.AddAction(L"Leave it") == 1 && alert.SetDefaultAction(1) && alert.SetCheckBox(L"Remember", true) &&
           alert.SetButtons(AlertButtons::OkCancel, AlertButton::Ok);
}
} // namespace

Outcome AskByPopup(const CStagedLibrary& library)
{
    const auto alert = TryCreate<IAlert>(library, OBJID_Alert);
    const CUser user;
    if (!alert || !FillQuestion(*alert) || alert->Display() == ALERT_NO_ACTION)
        return Outcome::Failed;
    return alert->GetResult() == AlertButton::Cancel ? user.Sees() : Outcome::Wrong;
}

Outcome PostNotification(const CStagedLibrary& library)
{
    const auto server = TryCreate<INotificationQueueServer>(library, OBJID_NotificationQueueServer);
    if (!server)
        return Outcome::Failed;
    const ScopeExit endServer([&] {
        server->StopChannel();
        server->ShutdownQueue();
    });

    const auto bridge = TryCreate<INotifyBridge>(library, OBJID_NotifyBridge);
    const CUser user;
    const bool isDone = bridge && bridge->SetCaption(L"Download protection") &&
                        bridge->SetText(L"<li>report.pdf is safe</li>") && bridge->Display(0) == NotifyStatus::Done;
    return isDone ? user.Sees() : Outcome::Failed;
}

Outcome ShowFileCard(const CStagedLibrary& library)
{
    return ShowCard(library, FillFileCard, IsFileCardRead);
}

Outcome ShowThreatCard(const CStagedLibrary& library)
{
    const auto fill = [](const CProperties& card) {
        card.Set(CARDPROP_CARDKIND, CardKind::Signature);
        card.Set(CARDPROP_DETECTIONTYPE, DetectionType::Signature);
        card.Set(CARDPROP_PRESETPAGESTYLE, CardButtons::Delete | CardButtons::Exclude);
        card.Set(CARDPROP_FILEPATH, TempPath(KNOWN_FILE));
        if (const auto threat = FoundThreat())
            card.Set(CARDPROP_THREATRECORD, threat);
    };
    // The lineage comes last, from a job of the card.
    const auto isRead = [](const CProperties& card) {
        return card.Has(CARDPROP_SECTIONDETAILS) && card.Has(CARDPROP_FILEORIGINHTML);
    };
    return ShowCard(library, fill, isRead);
}

// The card is asked for its help as soon as its page offers it, and then for its end, in that order through its
// page, so that the help has been handled once the card has closed. The suite's help service leaves the topic that
// it was asked for in a file; a failure is told in a box, which holds the card until it is answered.
Outcome AskForHelp(const CStagedLibrary& library)
{
    const CShellRecorder shell;
    const CStringW signpost = DataPath(HELP_SIGNPOST_FILE);
    DeleteFileW(signpost);

    const std::string help = Selector(CardElement::Help);
    const std::string cancel = Selector(CardElement::Cancel);
    std::optional<CPageWindow> card; // only touched by the user's thread
    std::atomic<bool> isAsked = false;
    std::atomic<bool> isToldOfFailure = false;
    const auto ask = [&](HWND window) {
        if (!card || card->Handle() != window)
            card = CPageWindow::WaitFor(window);
        if (!card->IsShown(help) || !card->IsShown(cancel))
            return;
        // Through the page's script: a page without its styles may lay its buttons over each other.
        isAsked = true;
        for (const std::string& element : {help, cancel})
            card->Evaluate("document.querySelector('" + element + "').click()");
        std::ignore = WaitUntil([&] {
            for (const HWND box : VisiblePageWindows())
            {
                if (box != window)
                {
                    isToldOfFailure = true;
                    CUser::Close(box);
                }
            }
            return !IsWindow(window);
        });
    };
    // The verdict rests on the help being asked for, so the user waits longer for the page to offer it.
    constexpr int PATIENT_LOOKS = 5 * CUser::MAX_LOOKS;
    const auto isRead = [&](const CProperties&) { return !isAsked; };
    const Outcome shown = ShowCard(library, FillFileCard, isRead, ask, PATIENT_LOOKS);
    if (shown != Outcome::Shown)
        return shown;
    if (isToldOfFailure)
        return Outcome::Failed;
    return GetFileAttributesW(signpost) == INVALID_FILE_ATTRIBUTES ? Outcome::Unseen : Outcome::Shown;
}

Outcome QueryReputation(const CStagedLibrary& library)
{
    const auto rep = TryCreate<IRep>(library, OBJID_Rep);
    const auto sink = MakeObject<CRepSink>();
    if (!rep || FAILED(rep->Submit(cf::CreateStringValue(TempPath(KNOWN_FILE)).Get(), sink.Get())))
        return Outcome::Failed;

    sink->done.Wait();
    return sink->isKnown ? Outcome::Shown : Outcome::Failed;
}

Outcome RunTelemetryWorker(const CStagedLibrary& library)
{
    const auto worker = TryCreate<ITelemetryWorker>(library, OBJID_TelemetryWorker);
    if (!worker || FAILED(worker->Run()))
        return Outcome::Failed;
    return ReadTestFile(cf::ExpandPathVariable(cf::TELEMETRY_FILE).value()).empty() ? Outcome::Unseen : Outcome::Shown;
}

CRefusingPort PrepareRoads()
{
    WriteSetting(LR"(VHB\Support\Telemetry\CustomUI\InproductSearch\1)", L"Action", 1);
    WriteKnownFile(KNOWN_FILE, FullReputationRecord());
    CRefusingPort offline;
    SetReachabilityUrl(offline.Url());
    return offline;
}

const char* NameOf(Outcome outcome)
{
    constexpr const char* NAMES[] = {"shown", "unseen", "failed", "wrong"};
    return NAMES[static_cast<size_t>(outcome)];
}

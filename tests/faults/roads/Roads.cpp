#include "Roads.h"

#include "host/desktop/PageWindows.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/ReputationData.h"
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

// Closes each window of the engine that comes up, as soon as `isRead` agrees. What it waits for may be lost to the
// fault under test, so it gives up after a while; that changes how far the road is walked, never the verdict.
class CUser
{
public:
    explicit CUser(std::function<bool()> isRead = [] { return true; }) : m_isRead(std::move(isRead))
    {
        m_thread.Start([this](const cf::CEvent& stop) { Watch(stop); });
    }

    Outcome Sees() const { return m_nLooks > 0 ? Outcome::Shown : Outcome::Unseen; }

private:
    static constexpr DWORD LOOK_MS = 10;
    static constexpr int MAX_LOOKS = 100;

    void Watch(const cf::CEvent& stop)
    {
        while (!stop.Wait(LOOK_MS))
        {
            for (const HWND window : VisiblePageWindows())
            {
                if (++m_nLooks > MAX_LOOKS || m_isRead())
                    PostMessageW(window, WM_CLOSE, 0, 0);
            }
        }
    }

    const std::function<bool()> m_isRead;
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
    const auto alert = TryCreate<IAppCardAlert>(library, OBJID_AppCardAlert);
    CProperties card;
    if (!alert || FAILED(alert->GetData(card.Put())))
        return Outcome::Failed;

    card.Set(CARDPROP_CARDKIND, CardKind::FileDetails);
    card.Set(CARDPROP_FILEPATH, TempPath(KNOWN_FILE));
    const CUser user([&] { return card.Has(CARDPROP_TRUSTRATING) && card.Has(CARDPROP_GRIDROWS); });
    return SUCCEEDED(alert->Show(nullptr)) ? user.Sees() : Outcome::Failed;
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

void PrepareRoads()
{
    WriteSetting(LR"(VHB\Support\Telemetry\CustomUI\InproductSearch\1)", L"Action", 1);
    WriteKnownFile(KNOWN_FILE, FullReputationRecord());
    SetReachabilityUrl(CLoopbackServer().Url());
}

const char* NameOf(Outcome outcome)
{
    constexpr const char* NAMES[] = {"shown", "unseen", "failed", "wrong"};
    return NAMES[static_cast<size_t>(outcome)];
}

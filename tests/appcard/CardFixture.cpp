/*
 * Plays both parties that a card talks to, its owner and its user, for cards of the staged library
 * and for documents driven by hand. Library cards live on the UI thread while the test thread
 * polls, so an owner keeps its notices and its card pointer under a lock. A document on a faulty
 * page posts to a listener window instead, and nothing reaches its message map until the test
 * passes it on. TearDown closes the cards that are left, then waits for the library's object count
 * to fall to zero.
 */
#include "CardFixture.h"

#include "appcard/CardDocuments.h"
#include "module/Collections.h"
#include "module/TextUtilities.h"
#include "tests/support/QuietHost.h"
#include "tocsin/AppCardDocument.h"

namespace
{
// A click on a card's control.
struct CCardClick final : CCountedObject<IHtmlEvent>
{
    CCardClick(CStringW id, bool counting) : counting(counting), id(std::move(id)) {}

    UINT GetEventId() override { return HTMLEVENT_BUTTON; }
    // The event of the counting pass differs from the one that acts only in saying that it is
    // suppressed.
    bool IsSuppressed() override { return counting; }
    const wchar_t* GetElementId() override { return id; }

    const bool counting;
    const CStringW id;
};

Ref<IHtmlPageDocument> CardDocument(const CProperties& data)
{
    Ref<IHtmlPageDocument> document;
    EXPECT_OK(CreateCardDocument(data, document));
    EXPECT_OK(document.As<IAppCardDocument>()->SetAlertData(data.Collection()));
    return document;
}
} // namespace

// The engine's side of a window of the test's own.
class CFaultyPageHost final : public CQuietHost
{
public:
    using CQuietHost::CQuietHost;

    HRESULT PostMessage(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // Really posts to the listener window, which notes the message without handling it. The
        // document sees it again only through Deliver.
        return ::PostMessageW(m_hWnd, message, wParam, lParam) ? S_OK : LastErrorResult();
    }

    LRESULT Send(UINT message, WPARAM wParam, LPARAM lParam) const
    {
        LRESULT result = 0;
        EXPECT_TRUE(Deliver(message, wParam, lParam, result)) << message;
        return result;
    }

    // This is a real delivery with both parameters zero, so a handler that takes the message also
    // runs.
    bool Takes(UINT message, DWORD mapId) const
    {
        LRESULT result = 0;
        return Deliver(message, 0, 0, result, mapId);
    }
};

HRESULT CTestOwner::Notify(CardNotice notice, IAppCardCallback* card)
{
    // The copy is made before the notice is listed, so a test that has seen a notice through
    // WaitFor finds its data in place. It is also made outside the lock, which is then not held
    // during a call into the card.
    cf::IKeyValueCollection* destination = data.Collection();
    EXPECT_OK(card->CopyCardData(&destination));

    const cf::CSyncLock lock(m_lock);
    // A reference kept after the closing notice would hold the card's object, and TearDown waits
    // for the library to have none.
    m_spCard = notice == CARDNOTIFY_CLOSED ? nullptr : card;
    m_notices.push_back(notice);
    return answer;
}

std::vector<CardNotice> CTestOwner::Notices() const
{
    const cf::CSyncLock lock(m_lock);
    return m_notices;
}

bool CTestOwner::WaitFor(CardNotice notice) const
{
    // Looks through the whole history, so a notice that came before the call counts too and ends
    // the wait at once.
    return WaitUntil([&] { return std::ranges::count(Notices(), notice) != 0; });
}

Ref<IAppCardCallback> CTestOwner::Card() const
{
    const cf::CSyncLock lock(m_lock);
    return m_spCard;
}

void CTestOwner::Detach()
{
    const cf::CSyncLock lock(m_lock);
    // Needs a card, so call it only between the first notice and the closing one. The exchange
    // empties the member, and Card answers null from then on.
    EXPECT_OK(std::exchange(m_spCard, nullptr)->DetachOwner());
}

CListenerWindow::CListenerWindow()
    : m_hWnd(CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr))
{
    // Windows runs this on the thread that created the window, which is why the list of messages
    // has no lock.
    const WNDPROC listen = [](HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        if (message >= WM_USER || message == WM_TIMER)
            reinterpret_cast<CListenerWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA))
                ->m_messages.push_back({window, message, wParam, lParam});
        return DefWindowProcW(window, message, wParam, lParam);
    };
    // The object's address must be in place before the procedure is: the procedure uses it
    // unchecked for the first timer or message from WM_USER up.
    SetWindowLongPtrW(m_hWnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    SetWindowLongPtrW(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(listen));
}

MSG CListenerWindow::WaitFor(UINT message, std::optional<WPARAM> wParam)
{
    MSG received = {};
    // A message that is found is taken out, so a second wait for the same number gets the next
    // one, while others stay for later waits. If none comes, the expectation fails and the caller
    // gets a zeroed MSG.
    EXPECT_TRUE(WaitUntil([&] {
        const auto found = std::ranges::find_if(m_messages, [&](const MSG& sent) {
            return sent.message == message && (!wParam || sent.wParam == *wParam);
        });
        if (found != m_messages.end())
        {
            received = *found;
            m_messages.erase(found);
        }
        return received.message == message;
    }));
    return received;
}

// As the engine does: the window, and then the page.
CDocumentOnFaultyPage::CDocumentOnFaultyPage(Ref<IHtmlPageDocument> document, PageFaults faults)
    : m_spHost(MakeObject<CFaultyPageHost>(m_window.Handle())),
      m_spPage(MakeObject<CFaultyPage>("page", std::move(faults), m_log)),
      m_spDocument(std::move(document))
{
    const auto hooks = m_spDocument.As<IHtmlWindowHooks>();
    EXPECT_OK(hooks->AttachHostWindow(m_spHost.Get()));
    EXPECT_HRESULT_SUCCEEDED(hooks->OnWindowCreated(m_spHost.Get()));
    // Kept and not checked here, since a page with faults may well make this fail. Tests read it
    // from ready.
    ready = m_spDocument->SetPageDocument(m_spPage.Get());
}

CDocumentOnFaultyPage::CDocumentOnFaultyPage(const CProperties& data, PageFaults faults)
    : CDocumentOnFaultyPage(CardDocument(data), std::move(faults))
{
}

CDocumentOnFaultyPage::~CDocumentOnFaultyPage()
{
    m_spDocument.As<IHtmlDialogEvents>()->OnClosed();
    m_spDocument->Detach();
}

HRESULT CDocumentOnFaultyPage::Click(CardElement element, bool counting) const
{
    return Click(FromUtf8(TestCard::Selector(element).substr(1)), counting);
}

HRESULT CDocumentOnFaultyPage::Click(const CStringW& id, bool counting) const
{
    // The page is passed in the element's place as well, so the card can learn which control was
    // clicked only from the event's id.
    bool handled = false;
    return m_spDocument->OnElementEvent(m_spPage.Get(), m_spPage.Get(), MakeObject<CCardClick>(id, counting).Get(),
                                        &handled);
}

LRESULT CDocumentOnFaultyPage::Send(UINT message, WPARAM wParam, LPARAM lParam) const
{
    return m_spHost->Send(message, wParam, lParam);
}

bool CDocumentOnFaultyPage::Takes(UINT message, DWORD mapId) const
{
    return m_spHost->Takes(message, mapId);
}

LRESULT CDocumentOnFaultyPage::Deliver(UINT message)
{
    const MSG posted = m_window.WaitFor(message);
    return Send(posted.message, posted.wParam, posted.lParam);
}

bool CDocumentOnFaultyPage::WaitForTimer(UINT_PTR id)
{
    return m_window.WaitFor(WM_TIMER, id).message == WM_TIMER;
}

bool TestCard::WaitForVariable(const std::string& name, const std::string& value) const
{
    return WaitUntil([&] { return Variable(name) == value; });
}

bool TestCard::WaitUntilSettled() const
{
    // An attribute that is missing gives an empty optional, so the first half asks whether sha is
    // there at all and not what it holds.
    return WaitUntil([&] { return Variable("sha") && Count("label[label=actions][updated]") != 0; });
}

std::string TestCard::Selector(CardElement element)
{
    // The number is the one that the host prints as "code": Replaced, printed as 26, gives
    // "#element_26". Callers that need the bare id cut off the first character.
    return "#element_" + std::to_string(static_cast<DWORD>(element));
}

// The id and the tag are pasted into single-quoted script strings, so neither may contain a single
// quote. The outer braces give the constants a scope of their own, so that a second call can
// declare them again.
void TestCard::ClickPlanted(const std::string& id, const std::string& tag) const
{
    // Earlier controls stay in the page, where the card may still look for them, but out of the way.
    Evaluate("{ for (const earlier of document.querySelectorAll('[planted]')) earlier.style.cssText = 'display: none';"
             "const card = document.getElementById('appcard');"
             "card.insertAdjacentHTML('afterbegin', '" +
             tag +
             "');"
             "const control = card.firstElementChild;"
             "control.toggleAttribute('planted');"
             "control.style.cssText = 'display: block !important; position: fixed; left: 200px; top: 8px; z-index: 99';"
             "control.id = '" +
             id + "'; }");
    Click("[planted]");
}

void TestCard::Confirm(bool yes) const
{
    Click(yes ? "#confirm_yes" : "#confirm_no");
}

void TestCard::Post(UINT message, WPARAM wParam, LPARAM lParam) const
{
    PostMessageW(Handle(), message, wParam, lParam);
    // The empty job runs on the card's thread after the posted message, so its end shows that the
    // message was handled. A TestCard made from a window alone has a null thread and cannot use
    // this.
    thread->Run([] {});
}

std::optional<CardElement> TestCard::Answer() const
{
    // The answer is read from the owner's copy, because a closing card empties its live data
    // unless told to keep them.
    EXPECT_TRUE(owner->WaitFor(CARDNOTIFY_CLOSED));
    return owner->data.Get(CARDPROP_USERACTION);
}

void CardTest::TearDown()
{
    for (const auto& owner : m_owners)
    {
        HWND window = nullptr;
        // A plain WM_CLOSE would be refused by a locked card and questioned by a confirming one.
        // Owners whose card has closed or was detached hold null and are passed over.
        if (const auto card = owner->Card(); card && SUCCEEDED(card->GetDialogWindow(&window)))
            PostMessageW(window, WMU_APPCARD_REPLACE, 0, 0);
    }

    // An owner's copy of a threat's data holds the library's sections.
    EXPECT_TRUE(WaitUntil([&] {
        // Emptied again on each poll, since a closing notice that arrives late fills the copy
        // anew.
        for (const auto& owner : m_owners)
            owner->data->RemoveAll();
        return StagedLibrary().GetObjectCount() == 0;
    })) << StagedLibrary().GetObjectCount()
        << " objects are left";
}

CProperties CardTest::FileCard(CardKind kind, const nlohmann::json& record, const wchar_t* name)
{
    const CProperties data = CProperties::Create();
    data.Set(CARDPROP_CARDKIND, kind);
    data.Set(CARDPROP_FILEPATH, WriteKnownFile(name, record));
    return data;
}

Ref<CTestOwner> CardTest::AddOwner(const CProperties& data)
{
    data.Set(CARDPROP_OWNERSINK, m_owners.emplace_back(MakeObject<CTestOwner>()));
    // Window handles have 32 significant bits even in a 64-bit process, so the cut to a LONG loses
    // nothing.
    data.Set(CARDPROP_OWNERWINDOW, HandleToLong(m_ownerWindow.Handle()));
    return m_owners.back();
}

HRESULT CardTest::Show(const CProperties& data, HWND& window)
{
    const CProperties request = CProperties::Create();
    request.Set(CARDREQ_CARDDATA, data.Collection());

    HRESULT result = E_UNEXPECTED;
    // A window belongs to the thread that creates it, so the card must be made on the UI thread,
    // which goes on serving its messages.
    m_ui.Run([&] {
        result =
            StagedLibrary().Create<IAppCardDialog>(OBJID_AppCardDialog)->ShowAppCard(0, request.Collection(), &window);
    });
    return result;
}

TestCard CardTest::Open(const CProperties& data)
{
    const auto owner = AddOwner(data);
    HWND window = nullptr;
    EXPECT_OK(Show(data, window));
    return {CPageWindow::WaitFor(window), data, owner, &m_ui};
}

TestCard CardTest::OpenModal(const CProperties& data)
{
    const auto alert = StagedLibrary().Create<IAppCardAlert>(OBJID_AppCardAlert);
    CProperties live;
    EXPECT_OK(alert->GetData(live.Put()));
    // The alert shows its own collection, so the test's data are copied into that. The owner is
    // added to the live data afterwards, and the returned card refers to them too.
    CopyKeyValueCollection(live, data);
    const auto owner = AddOwner(live);

    // Show is modal and returns when the card has closed, so it is posted: waiting for it here
    // would block the test that has to close it. The job holds its own reference to the alert.
    m_ui.Post([alert] { EXPECT_OK(alert->Show(nullptr)); });
    HWND window = nullptr;
    EXPECT_TRUE(WaitUntil([&] { return SUCCEEDED(alert->GetWindow(&window)); }));
    return {CPageWindow::WaitFor(window), live, owner, &m_ui};
}

std::string CardTest::DismissBox()
{
    const CPageWindow box = CPageWindow::WaitFor("#PopupAlert");
    // Read before the key is pressed, as the box is gone afterwards.
    const std::string text = box.Text();
    box.Press(VK_RETURN);
    EXPECT_TRUE(box.WaitUntilClosed());
    return text;
}

void CardTest::Consent(bool yes)
{
    HWND question = nullptr;
    // FindWindowW gives null until the question exists, and IsWindowVisible answers false for
    // null, so one condition covers both waits.
    ASSERT_TRUE(WaitUntil([&] { return IsWindowVisible(question = FindWindowW(nullptr, L"Confirm this change")); }));
    PostMessageW(question, WM_COMMAND, yes ? IDYES : IDNO, 0);
    EXPECT_TRUE(WaitUntil([&] { return !IsWindow(question); }));
}

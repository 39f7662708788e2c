#pragma once

#include "tests/support/FaultyPage.h"
#include "tests/support/PageWindow.h"
#include "tests/support/ReputationData.h"
#include "tests/support/StagedLibrary.h"
#include "tests/support/UiThread.h"
#include "tocsin/AppCard.h"
#include "tocsin/WindowMessages.h"

#include <cf/CountedObject.h>
#include <crv/HtmlDocument.h>

// Cards through uiTocsin.dll and the real engine. They run on a thread of their own, and the test plays their user.

// Notes what a card tells its owner.
class CTestOwner final : public CCountedObject<IAppCardOwnerSink>
{
public:
    HRESULT Notify(CardNotice notice, IAppCardCallback* card) override;

    std::vector<CardNotice> Notices() const;
    [[nodiscard]] bool WaitFor(CardNotice notice) const;

    // Null before the first notice, after the last, and after Detach.
    Ref<IAppCardCallback> Card() const;
    void Detach();

    // The card data as they were at the last notice.
    const CProperties data = CProperties::Create();

    // What every notice is answered with.
    std::atomic<HRESULT> answer = S_OK;

private:
    cf::CCriticalSection m_lock;
    std::vector<CardNotice> m_notices;
    Ref<IAppCardCallback> m_spCard;
};

// A hidden window of the test's thread that notes the messages of the library and the timers that it receives.
class CListenerWindow
{
public:
    CListenerWindow();
    ~CListenerWindow() { DestroyWindow(m_hWnd); }

    HWND Handle() const { return m_hWnd; }

    // Waits for the next message of that number, and of that first parameter where one is given.
    MSG WaitFor(UINT message, std::optional<WPARAM> wParam = std::nullopt);

private:
    HWND m_hWnd;
    std::vector<MSG> m_messages;
};

class CFaultyPageHost;

// A document of the test's own thread, without the engine, on a page that has those faults. Its window is a listener:
// what the document posts to it, or times on it, waits there until the test hands it over.
class CDocumentOnFaultyPage
{
public:
    CDocumentOnFaultyPage(Ref<IHtmlPageDocument> document, PageFaults faults);

    // A card of the kind that the data name.
    CDocumentOnFaultyPage(const CProperties& data, PageFaults faults);
    ~CDocumentOnFaultyPage();

    // The document's answer to its page.
    HRESULT ready = E_PENDING;

    // The card's answer to a click on its control, in the pass that counts it or in the one that acts.
    HRESULT Click(CardElement element, bool counting = false) const;
    HRESULT ClickTrust(bool counting = false) const { return Click(CardElement::UserTrust, counting); }

    // The same for a control of that id.
    HRESULT Click(const CStringW& id, bool counting = false) const;

    // The answer of the document's message map.
    LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;

    // Whether the document's message map of that id takes the message.
    [[nodiscard]] bool Takes(UINT message, DWORD mapId) const;

    // Waits until the document has posted that message to its window, and hands it over.
    LRESULT Deliver(UINT message);

    [[nodiscard]] bool WaitForTimer(UINT_PTR id);

    // What each element was set up with, as "element what".
    std::vector<std::string> SetUp() const { return m_log->Items(); }

private:
    CListenerWindow m_window;
    const Ref<CFaultyPageHost> m_spHost;
    const CFaultyPage::Log m_log = std::make_shared<CSharedLog<std::string>>();
    const Ref<CFaultyPage> m_spPage;
    const Ref<IHtmlPageDocument> m_spDocument;
};

// An open card: its window, its live data and its owner.
struct TestCard : CPageWindow
{
    // A property of the element "appcard".
    std::optional<std::string> Variable(const std::string& name) const { return Attribute("#appcard", name); }
    [[nodiscard]] bool WaitForVariable(const std::string& name, const std::string& value) const;

    // Waits until the background details and the lineage are on the page, and the file is being watched.
    [[nodiscard]] bool WaitUntilSettled() const;

    using CPageWindow::Click;
    void Click(CardElement element) const { Click(Selector(element)); }
    static std::string Selector(CardElement element);

    // Adds a control to the page, for an element that this card would not offer, and clicks it.
    void ClickPlanted(const std::string& id, const std::string& tag = "<button>x</button>") const;
    void ClickPlanted(CardElement element) const { ClickPlanted(Selector(element).substr(1)); }

    // Answers the page's "are you sure".
    void Confirm(bool yes) const;

    // Returns when the card has handled all that was posted to it before.
    void Post(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;

    // Waits until the card has closed.
    std::optional<CardElement> Answer() const;

    CProperties data;
    Ref<CTestOwner> owner;
    CUiThread* thread;
};

// At its end a test's cards are closed, and the library must have no object left.
class CardTest : public testing::Test
{
protected:
    void TearDown() override;

    // About a new file of that name, which the reputation data know by this record.
    static CProperties FileCard(CardKind kind = CardKind::FileDetails,
                                const nlohmann::json& record = FullReputationRecord(),
                                const wchar_t* name = L"viewer.exe");

    // Through the dialog object. The first returns as soon as ShowAppCard has, the second waits for the window.
    HRESULT Show(const CProperties& data, HWND& window);
    TestCard Open(const CProperties& data);

    // Through the alert object, whose data become a copy of these.
    TestCard OpenModal(const CProperties& data);

    // Gives the data an owner, as Open does.
    Ref<CTestOwner> AddOwner(const CProperties& data);

    // Waits for the library's message box, presses OK, and answers its text.
    static std::string DismissBox();

    // Answers the consent plugin's question.
    static void Consent(bool yes);

    CListenerWindow m_ownerWindow;
    CUiThread m_ui;

private:
    std::vector<Ref<CTestOwner>> m_owners;
};

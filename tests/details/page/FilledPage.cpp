/*
 * Puts the card page into a dialog on a UI thread of its own and lets the test's thread work it
 * from outside. If details are wanted, they are fetched first and handed to the document with the
 * card's data. The document fills the page when the engine reports it ready, then shows the
 * window. Element events go into a small collection, which WaitForEvent polls from the test's
 * thread.
 */
#include "FilledPage.h"

#include "CrvHTMLDocumentImpl.h"
#include "CrvHTMLLoader.h"
#include "details/page/HTMLGeneratorHelper.h"
#include "details/reputation/FileDetailsRows.h"
#include "details/reputation/ReputationHelper.h"
#include "module/ResourceModules.h"
#include "tests/support/ReputationData.h"

namespace
{
struct CAnswer final : CCountedObject<IAsyncResultSink>
{
    HRESULT OnResult(IReputationResultList* list, HRESULT) override
    {
        // Must come before the event is set, because DetailsOf reads the list as soon as its wait
        // ends.
        details = list;
        arrived.Set();
        return S_OK;
    }

    Ref<IReputationResultList> details;
    cf::CEvent arrived;
};

// Turns the service's asynchronous answer into a plain return value. The service is closed only
// after the wait, and the answer object holds its own reference to the list.
Ref<IReputationResultList> DetailsOf(const CProperties& data)
{
    const auto service = NewPxwObject<IReputation>();
    const auto answer = MakeObject<CAnswer>();
    Ref<IReputationResult> result;
    EXPECT_OK(GetReputation(data, service.Get(), result));
    EXPECT_OK(CopyReputationFacts(data, result.Get()));
    EXPECT_OK(service->RequestDetails(answer.Get()));
    EXPECT_TRUE(answer->arrived.Wait(PATIENCE_MS));
    service->Close();
    return answer->details;
}
} // namespace

class CPageOnlyDocument final : public CImplements<CHtmlDocumentBase, IAppCardDocument>
{
public:
    CPageOnlyDocument(CProperties data, Ref<IReputationResultList> details)
        : m_data(std::move(data)), m_spDetails(std::move(details))
    {
    }

    const wchar_t* GetPageUrl() override { return L"res://APPCARD.HTM"; }
    HRESULT SetAlertData(cf::IKeyValueCollection*) override { return E_NOTIMPL; }
    HRESULT SetOwner(void*) override { return E_NOTIMPL; }
    HRESULT GetDialogWindow(HWND*) override { return E_NOTIMPL; }

    HRESULT AdjustWindowStyle(HtmlWindowStyle* window) override
    {
        window->style = WS_POPUP;
        return S_OK;
    }

    // The ids must match CFilledPage::Selector: element 14 is "element_14" here and "#element_14"
    // there.
    HRESULT GetElementId(CardElement element, cf::IValueObject** out) override
    {
        cf::CreateStringValue(Formatted(L"element_%d", element)).CopyTo(out);
        return S_OK;
    }

    HRESULT OnElementEvent(IHtmlPage*, IHtmlPageObject*, IHtmlEvent* event, bool*) override
    {
        // Each event overwrites the one before it under the same key, so only the latest can be
        // waited for. Suppressed events leave no trace.
        if (!event->IsSuppressed())
            events.Set(Property<CStringW>{0}, event->GetElementId());
        return S_OK;
    }

    const CProperties events = CProperties::Create();

private:
    // Fills first and shows last, so the window does not appear half built. Without details, the
    // page has the card's data alone.
    HRESULT OnDocumentReady() override
    {
        Ref<IHtmlPageObject> card;
        ActionTypeMap types;
        EXPECT_OK(Page()->GetPageObject("appcard", card));
        EXPECT_OK(MakeObject<CHTMLGeneratorHelper>(this)->FillAlertPage(m_data.Collection(), card.Get()));
        if (m_spDetails)
            EXPECT_OK(RenderFileDetails(m_spDetails.Get(), m_data, types, card.Get()));
        return HostWindow()->ShowWindow(SW_SHOW);
    }

    const CProperties m_data;
    const Ref<IReputationResultList> m_spDetails;
};

CFilledPage::CFilledPage(const CProperties& data, bool withDetails)
{
    LoadResourceModules();
    m_spDocument = MakeObject<CPageOnlyDocument>(data, withDetails ? DetailsOf(data) : nullptr);

    HWND window = nullptr;
    // ASSERT macros return from the function around them, which a constructor does not allow. In
    // the lambda they end only the lambda, and the window handle stays null.
    m_ui.Run([&] {
        ASSERT_OK(CreateHtmlDialog(m_spDialog));
        ASSERT_OK(m_spDialog->Create(nullptr, m_spDocument.Get(), &window));
    });
    CPageWindow::operator=(WaitFor(window));
}

// The dialog is dismissed on the thread that created it, and the wait keeps the members alive
// until the window has closed.
CFilledPage::~CFilledPage()
{
    m_ui.Run([&] { m_spDialog->Dismiss(IDCANCEL); });
    EXPECT_TRUE(WaitUntilClosed());
}

// Before the first event the stored id is empty, and a lone "#" equals no selector.
bool CFilledPage::WaitForEvent(CardElement element) const
{
    return WaitUntil(
        [&] { return "#" + ToUtf8(m_spDocument->events.GetOrDefault(Property<CStringW>{0})) == Selector(element); });
}

std::vector<std::string> CFilledPage::Buttons() const
{
    // Any non-empty role marks a button as the main one, and hidden buttons are dropped before the
    // labels are read.
    return Evaluate("[...document.querySelectorAll('.footer button')].filter(button => button.checkVisibility())"
                    ".map(button => (button.role ? '*' : '') + button.textContent)");
}

#include "CrvHTMLLoader.h"
#include "ObjectCreators.h"
#include "appcard/CardDocuments.h"
#include "appcard/CardGate.h"
#include "module/FrameworkResults.h"
#include "tocsin/AppCard.h"
#include "tocsin/AppCardDocument.h"

#include <cf/ErrorReport.h>
#include <cf/Sync.h>

namespace
{
// Shows a card modally on the calling thread, one at a time. Other threads may ask for its data and its window.
class CAppCardAlertImpl final : public CCountedObject<IAppCardAlert>
{
public:
    HRESULT GetData(cf::IKeyValueCollection** out) override
    {
        RETURN_HR_IF(E_POINTER, !out);
        const auto replaced = Ref<cf::IKeyValueCollection>::Adopt(*out);
        m_card.CopyTo(out);
        return S_OK;
    }

    HRESULT Show(HWND parent) override
    {
        RETURN_HR_IF_EXPECTED(S_FALSE, m_bShowing.exchange(true));
        const ScopeExit shown([&] { m_bShowing = false; });
        return Guarded([&] {
            ForgetLastAnswer();
            const HRESULT gate = PassCardGate();
            RETURN_IF_FAILED_EXPECTED(gate);
            return gate == S_OK ? RunCard(parent) : S_OK;
        });
    }

    HRESULT GetWindow(HWND* window) override
    {
        RETURN_HR_IF(E_POINTER, !window);
        *window = nullptr;
        const cf::CSyncLock lock(m_lock);
        return m_spDocument ? m_spDocument->GetDialogWindow(window) : E_FAIL;
    }

private:
    // An earlier card's "Allow" must not pass for the answer of one that is closed without a choice, or never shown.
    void ForgetLastAnswer()
    {
        if (const auto last = std::exchange(m_lastAnswer, {}); last && m_card.Get(CARDPROP_USERACTION) == last)
            m_card.Remove(CARDPROP_USERACTION);
    }

    HRESULT RunCard(HWND parent)
    {
        Ref<IHtmlPageDocument> document;
        REPORT_AND_RETURN_IF_FAILED(CreateDocument(document));

        Ref<IHtmlDialog> dialog;
        RETURN_IF_FAILED_EXPECTED(MapFrameworkResult(CreateHtmlDialog(dialog)));
        RETURN_HR_IF(E_POINTER, !dialog);
        int result = 0;
        const HRESULT run = dialog->DoModal(parent, document.Get(), &result);
        m_lastAnswer = m_card.Get(CARDPROP_USERACTION);
        return run;
    }

    HRESULT CreateDocument(Ref<IHtmlPageDocument>& document)
    {
        // The caller reads the user's choice from the data afterwards.
        m_card.Set(CARDPROP_KEEPDATA, true);
        CreateCardDocument(m_card, document);
        RETURN_HR_IF(E_FAIL, !document);

        Ref<IAppCardDocument> card = document.As<IAppCardDocument>();
        RETURN_IF_FAILED(card->SetAlertData(m_card.Collection()));
        RETURN_IF_FAILED(card->SetOwner(this));

        const cf::CSyncLock lock(m_lock);
        m_spDocument = std::move(card);
        return S_OK;
    }

    const CProperties m_card = CProperties::Create();
    std::atomic<bool> m_bShowing = false;
    std::optional<CardElement> m_lastAnswer; // only touched while showing

    cf::CCriticalSection m_lock;
    Ref<IAppCardDocument> m_spDocument;
};
} // namespace

OBJRESULT CreateAppCardAlertObject(const GUID& iid, void** out, cf::IModuleLifetime* manager)
{
    return CreateCountedObject<CAppCardAlertImpl>(iid, out, manager);
}

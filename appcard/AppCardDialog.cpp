#include "CrvHTMLLoader.h"
#include "ObjectCreators.h"
#include "appcard/CardDocuments.h"
#include "module/FrameworkResults.h"
#include "tocsin/AppCard.h"
#include "tocsin/AppCardDocument.h"

namespace
{
// Shows one card modelessly, on the thread of the host that calls it.
class CAppCardDialog final : public CCountedObject<IAppCardDialog>
{
public:
    HRESULT ShowAppCard(uint64_t, cf::IKeyValueCollection* request, HWND* window) override
    {
        const CProperties card = CProperties(request).Get(CARDREQ_CARDDATA);
        RETURN_HR_IF(E_POINTER, !card || !window);
        // A kind without a card shows nothing, even on an object that shows one already.
        const OBJRESULT document = CreateCardDocument(card, m_spDocument);
        RETURN_HR_IF_EXPECTED(S_OK, document == OBJ_FALSE);
        RETURN_IF_FAILED_EXPECTED(MapFrameworkResult(document));

        RETURN_IF_FAILED(m_spDocument.As<IAppCardDocument>()->SetAlertData(card.Collection()));
        // An engine that answers success but gives no dialog has failed: E_NOINTERFACE, and no window.
        RETURN_IF_FAILED_EXPECTED(MapFrameworkResult(CreateHtmlDialog(m_spDialog)));

        HWND created = nullptr;
        const HRESULT result = TraceIfFailed(m_spDialog->Create(GetDesktopWindow(), m_spDocument.Get(), &created));
        if (SUCCEEDED(result))
            *window = created;
        return result;
    }

private:
    Ref<IHtmlPageDocument> m_spDocument;
    Ref<IHtmlDialog> m_spDialog;
};
} // namespace

OBJRESULT CreateAppCardDialogObject(const GUID& iid, void** out, cf::IModuleLifetime* manager)
{
    return CreateCountedObject<CAppCardDialog>(iid, out, manager);
}

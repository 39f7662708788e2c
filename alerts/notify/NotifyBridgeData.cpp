#include "alerts/notify/NotifyBridgeImpl.h"

HRESULT CNotifyBridgeImpl::GetData(cf::IKeyValueCollection** out)
{
    RETURN_HR_IF(E_POINTER, !out);
    const auto previous = Ref<cf::IKeyValueCollection>::Adopt(*out);
    m_data.CopyTo(out);
    return S_OK;
}

HRESULT CNotifyBridgeImpl::ShowFromData()
{
    return Guarded([&] {
        RETURN_HR_IF_EXPECTED(E_ABORT, RefuseByPriority());
        m_spSink->SetElementCallback(m_data.Get(NOTIFYDATA_ELEMENTCALLBACK).As<INotifyElementCallback>());
        CopyCustomPageToAlert();

        if (m_data.GetOrDefault(NOTIFYDATA_DIRECT))
            return DisplayDirect();
        return Display(0) == NotifyStatus::Done ? S_OK : E_FAIL;
    });
}

void CNotifyBridgeImpl::CopyCustomPageToAlert()
{
    const auto copyText = [&](Property<CStringW> key, HRESULT (CNotifyAlertImpl::*set)(const wchar_t*)) {
        if (const CStringW text = m_data.GetOrDefault(key); !text.IsEmpty())
            (*m_spAlert.*set)(text);
    };
    copyText(NOTIFYDATA_RESOURCEDLL, &CNotifyAlertImpl::SetResourceDll);
    copyText(NOTIFYDATA_HTML, &CNotifyAlertImpl::SetCustomHtml);
    copyText(NOTIFYDATA_RESOURCEPAGE, &CNotifyAlertImpl::SetResourcePage);

    const auto markup = m_data.Has(NOTIFYDATA_HTML) ? std::nullopt : m_data.Get(NOTIFYDATA_HTMLDATA);
    if (markup && markup->size() <= MAXDWORD)
        m_spAlert->SetCustomHtmlData(markup->data(), static_cast<DWORD>(markup->size()));
    m_spAlert->SetCustomPageFlag(m_data.GetOrDefault(NOTIFYDATA_CUSTOMPAGEFLAG));
}

HRESULT CNotifyBridgeImpl::UpdateElement(const wchar_t* elementId, const wchar_t* markup)
{
    RETURN_HR_IF(E_POINTER, !elementId || !markup);

    // No other thread's update may leave with the one and without the other.
    const cf::CSyncLock requests(m_requestLock);
    m_spAlert->SetUpdateTarget(elementId);
    m_spAlert->SetUpdateHtml(markup);
    PushUpdate();
    return S_OK;
}

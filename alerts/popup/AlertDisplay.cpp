// Showing the alert, and turning the page's answers into the caller's callbacks.

#include "alerts/popup/AlertImpl.h"

#include "alerts/popup/PopupButtons.h"

namespace
{
// The callback is held for the call, during which the caller may replace it.
HRESULT Ask(Ref<IAlertCallback> callback, DWORD value, AlertReason reason)
{
    return !callback || callback->Callback(GetActiveWindow(), value, 0, reason) ? S_OK : S_FALSE;
}

AlertReason CloseReason(const CProperties& response)
{
    const PopupButton* button = FindButton(response.GetOrDefault(ALERTPROP_BUTTONCODE));
    return button ? button->closeReason : AlertReason::Ok;
}
} // namespace

int CAlertImpl::Display(HWND parent, INT_PTR placement)
{
    // A callback may drop the caller's reference.
    const Ref<CAlertImpl> self(this);
    m_hParent = parent;

    DWORD action = 0;
    const bool answered = SUCCEEDED(Guarded([&] { return RunPopup(parent, placement); })) &&
                          SUCCEEDED(m_spPopup->GetSelectedAction(&action));
    return answered ? static_cast<int>(action) : ALERT_NO_ACTION;
}

HRESULT CAlertImpl::RunPopup(HWND parent, INT_PTR placement)
{
    TraceIfFailed(m_spPopup->SetCollection(CollectOptions().Collection()));
    RETURN_IF_FAILED(m_spPopup->SetDisplayParameter(placement));
    RETURN_IF_FAILED(m_spPopup->SetParentWindow(parent));
    if (m_spOwner)
        RETURN_IF_FAILED(m_spPopup->SetOwner(m_spOwner.Get()));

    // Last, because the popup then holds this object until its Display has run.
    TraceIfFailed(m_spPopup->SetSink(this));
    return TraceIfFailed(m_spPopup->Display(nullptr));
}

CProperties CAlertImpl::CollectOptions() const
{
    const CProperties options = CProperties::Create();
    for (const auto& [id, value] : m_options)
        options.Set(Property<DWORD>{id}, value);
    for (const auto& [id, value] : m_options64)
        options.Set(Property<uint64_t>{id}, value);
    return options;
}

AlertButton CAlertImpl::GetResult()
{
    AlertButton button = AlertButton::None;
    return SUCCEEDED(m_spPopup->GetButtonCode(&button)) && FindButton(button) ? button : AlertButton::Cancel;
}

HRESULT CAlertImpl::OnResponse(cf::IKeyValueCollection* collection)
{
    const CProperties response(collection);
    const std::optional<AlertResponse> kind = response.Get(ALERTPROP_RESPONSEKIND);
    RETURN_HR_IF(E_INVALIDARG, !kind);

    return Guarded(S_OK, [&] {
        const DWORD action = response.Get(ALERTPROP_SELECTEDACTION).value_or(ALERT_NO_ACTION);
        switch (*kind)
        {
        case AlertResponse::Ok:
            return Ask(m_spButtonCallback, action, AlertReason::Ok);
        case AlertResponse::Link:
            return Ask(m_spLinkCallback, response.GetOrDefault(ALERTPROP_LINKID), AlertReason::Link);
        case AlertResponse::Close:
            return Ask(m_spCloseCallback, action, CloseReason(response));
        case AlertResponse::TableLink:
            return OnTableLink(response);
        }
        return S_OK;
    });
}

HRESULT CAlertImpl::OnTableLink(const CProperties& response)
{
    const CStringW key = response.GetOrDefault(ALERTPROP_TABLELINKKEY);
    const auto row = m_rowCallbacks.find(key);
    RETURN_HR_IF(HR_FILE_NOT_FOUND, key.IsEmpty() || row == m_rowCallbacks.end());
    return Ask(row->second, response.GetOrDefault(ALERTPROP_TABLELINKID), AlertReason::TableLink);
}

#include "alerts/popup/AlertImpl.h"

#include "ObjectCreators.h"
#include "alerts/popup/PopupButtons.h"

namespace
{
// One past the last button, and like None it makes no button the default.
constexpr AlertButton LAST_DEFAULT_BUTTON{8};

bool IsKnown(AlertType type)
{
    return (type >= AlertType::Success && type <= AlertType::Critical) ||
           (type >= AlertType::ThreatResolved && type <= AlertType::ThreatHigh) ||
           (type >= AlertType::ProminentSuccess && type <= AlertType::ProminentCritical);
}

bool Accept(bool isValid, std::source_location where = std::source_location::current())
{
    return SUCCEEDED(TraceIfFailed(isValid ? S_OK : E_INVALIDARG, where));
}

template <class Value>
bool StoreOption(std::map<DWORD, Value>& options, DWORD id, Value value)
{
    return Guarded([&] {
        options[id] = value;
        return true;
    });
}

template <class Value>
bool FindOption(const std::map<DWORD, Value>& options, DWORD id, Value* value)
{
    const auto found = options.find(id);
    if (!value || found == options.end())
        return false;
    *value = found->second;
    return true;
}
} // namespace

OBJRESULT CreateAlertObject(const GUID& iid, void** out, cf::IModuleLifetime* manager)
{
    return CreateCountedObject<CAlertImpl>(iid, out, manager);
}

OBJRESULT CAlertImpl::FinalConstruct()
{
    RETURN_HR_IF(OBJERR_INVALIDARG, m_spPopup);
    return Guarded(OBJERR_OUTOFMEMORY, [&] {
        m_spPopup = MakeObject<CPopupAlertImpl>();
        return OBJ_OK;
    });
}

void* CAlertImpl::FindInterface(const GUID& iid)
{
    return CImplements::FindInterface(iid == IID_AlertAlias ? IAlert::ID : iid);
}

bool CAlertImpl::SetIcon(HMODULE module, UINT iconId)
{
    return Done(m_spPopup->SetIconModule(module)) && Done(m_spPopup->SetIconId(iconId));
}

bool CAlertImpl::SetBackgroundImage(HMODULE module, UINT imageId)
{
    return Done(m_spPopup->SetBackgroundImageModule(module)) && Done(m_spPopup->SetBackgroundImageId(imageId));
}

bool CAlertImpl::SetForegroundImage(HMODULE module, UINT imageId)
{
    return Done(m_spPopup->SetForegroundImageModule(module)) && Done(m_spPopup->SetForegroundImageId(imageId));
}

bool CAlertImpl::SetResource(HMODULE module, UINT resourceId)
{
    return Done(m_spPopup->SetResourceModule(module)) && Done(m_spPopup->SetResourceId(resourceId));
}

bool CAlertImpl::SetAlertType(AlertType type)
{
    return Accept(IsKnown(type)) && Done(m_spPopup->SetAlertType(type));
}

bool CAlertImpl::GetCallerFlag()
{
    bool value = false;
    return SUCCEEDED(m_spPopup->GetCallerFlag(&value)) && value;
}

bool CAlertImpl::AddTableLink(const wchar_t* key, const wchar_t* value)
{
    return AddTableLink(key, value, nullptr, 0);
}

bool CAlertImpl::AddTableLink(const wchar_t* key, const wchar_t* value, IAlertCallback* callback, DWORD linkId)
{
    return AddTableItem(key, value, callback, linkId, false);
}

bool CAlertImpl::AddTableFileLink(const wchar_t* key, const wchar_t* value)
{
    return AddTableFileLink(key, value, nullptr, 0);
}

bool CAlertImpl::AddTableFileLink(const wchar_t* key, const wchar_t* value, IAlertCallback* callback, DWORD linkId)
{
    return AddTableItem(key, value, callback, linkId, true);
}

bool CAlertImpl::AddTableItem(const wchar_t* key, const wchar_t* value, IAlertCallback* callback, DWORD linkId,
                              bool filePath)
{
    return Guarded([&] {
        if (!Done(m_spPopup->AddItem(key, value, callback ? linkId : ALERT_NO_LINK, filePath)))
            return false;
        if (callback)
            m_rowCallbacks[key] = callback;
        return true;
    });
}

int CAlertImpl::AddAction(const wchar_t* text, DWORD kind)
{
    DWORD index = 0;
    const bool added = Accept(kind <= ALERT_MAX_ACTION_KIND) && Done(m_spPopup->AddAction(text, kind, &index));
    return added ? static_cast<int>(index) : ALERT_NO_ACTION;
}

bool CAlertImpl::SetCheckBox(const wchar_t* label, bool checked)
{
    return Done(m_spPopup->SetCheckBoxLabel(label)) && Done(m_spPopup->SetCheckBoxChecked(checked));
}

bool CAlertImpl::GetCheckBoxState()
{
    bool checked = false;
    return SUCCEEDED(m_spPopup->GetCheckBoxChecked(&checked)) && checked;
}

bool CAlertImpl::SetButtons(AlertButtons layout, AlertButton defaultButton)
{
    return Accept(layout <= AlertButtons::YesNoCancel) && Done(m_spPopup->SetButtonLayout(StoredValue(layout))) &&
           Accept(defaultButton <= LAST_DEFAULT_BUTTON) &&
           Done(m_spPopup->SetDefaultButton(StoredValue(defaultButton)));
}

bool CAlertImpl::SetWidth(DWORD width)
{
    return Accept(width > ALERT_DEFAULT_WIDTH) && Done(m_spPopup->SetWidth(width));
}

// Taking the callback away leaves the help link on the page.
bool CAlertImpl::SetLinkCallback(IAlertCallback* callback)
{
    m_spLinkCallback = callback;
    return !callback || Done(m_spPopup->SetHasLinkCallback(true));
}

bool CAlertImpl::SetButtonCallback(IAlertCallback* callback)
{
    m_spButtonCallback = callback;
    return true;
}

bool CAlertImpl::SetCloseCallback(IAlertCallback* callback)
{
    m_spCloseCallback = callback;
    return true;
}

HRESULT CAlertImpl::SetOwner(IAlertOwnerCallback* owner)
{
    RETURN_HR_IF(E_INVALIDARG, !owner);
    m_spOwner = owner;
    return S_OK;
}

bool CAlertImpl::SetProperty(DWORD id, DWORD value)
{
    return StoreOption(m_options, id, value);
}

bool CAlertImpl::GetProperty(DWORD id, DWORD* value)
{
    return FindOption(m_options, id, value);
}

bool CAlertImpl::SetProperty64(DWORD id, uint64_t value)
{
    return StoreOption(m_options64, id, value);
}

bool CAlertImpl::GetProperty64(DWORD id, uint64_t* value)
{
    return FindOption(m_options64, id, value);
}

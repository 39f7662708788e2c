#include "alerts/popup/PopupAlertImpl.h"

#include "CrvHTMLLoader.h"
#include "alerts/popup/CustomFolder.h"
#include "alerts/popup/PopupAlertDocumentImpl.h"
#include "alerts/popup/PopupAlertItems.h"
#include "module/FrameworkResults.h"

OBJRESULT CPopupAlertImpl::FinalConstruct()
{
    return Guarded(OBJERR_OUTOFMEMORY, [&] {
        m_bag = CProperties::Create();
        return OBJ_OK;
    });
}

HRESULT CPopupAlertImpl::Display(cf::IKeyValueCollection*)
{
    const cf::CSyncLock lock(m_lock);
    const ScopeExit forget([&] { ForgetCaller(); });

    // An earlier run's Yes must not pass for the answer of a run that gets none.
    m_bag.Remove(ALERTPROP_BUTTONCODE);

    return Guarded([&] {
        const auto registration = CustomFolderRegistration(m_bag);
        if (const HWND earlier = registration ? registration->Find() : nullptr)
        {
            RevealWindow(earlier);
            return E_ABORT;
        }
        return RunDialog();
    });
}

HRESULT CPopupAlertImpl::RunDialog()
{
    const auto document = Guarded([] { return MakeObject<CPopupAlertDocumentImpl>(); });
    RETURN_HR_IF(E_NOINTERFACE, !document);
    if (m_spOwner)
    {
        RETURN_IF_FAILED(document->SetOwner(m_spOwner.Get()));
        RETURN_IF_FAILED(m_spOwner->OnAlertShowing(this));
    }
    RETURN_IF_FAILED(document->SetData(m_bag.Collection()));

    Ref<IHtmlDialog> dialog;
    RETURN_IF_FAILED(MapFrameworkResult(CreateHtmlDialog(dialog)));
    {
        const cf::CSyncLock lock(m_dialogLock);
        m_spDialog = dialog;
    }

    int dialogResult = 0;
    return dialog->DoModal(m_hParent, document.Get(), &dialogResult);
}

// Also after a refusal: the sink is as a rule the object that owns this one, and neither would ever be freed.
void CPopupAlertImpl::ForgetCaller() noexcept
{
    m_spOwner.Reset();
    m_bag.Remove(ALERTPROP_RESPONSESINK);
}

HRESULT CPopupAlertImpl::Close()
{
    cf::CSyncLock lock(m_dialogLock);
    const Ref<IHtmlDialog> dialog = m_spDialog;
    lock.Unlock();
    return dialog ? dialog->Dismiss(IDOK) : S_FALSE;
}

HRESULT CPopupAlertImpl::SetSink(IAlertResponseSink* sink)
{
    RETURN_IF_FAILED(Write(ALERTPROP_RESPONSESINK, sink));
    RETURN_HR_IF(E_INVALIDARG, !sink);
    return S_OK;
}

HRESULT CPopupAlertImpl::GetSink(IAlertResponseSink** out)
{
    RETURN_HR_IF(E_INVALIDARG, !out);
    const cf::CSyncLock lock(m_lock);
    m_bag.Get(ALERTPROP_RESPONSESINK).CopyTo(out);
    return *out ? S_OK : E_FAIL;
}

HRESULT CPopupAlertImpl::SetAlertTypeGuid(const GUID& type)
{
    const cf::CSyncLock lock(m_lock);
    m_guidAlertType = type;
    return S_OK;
}

// Every option becomes a DWORD, which loses nothing of a window handle.
HRESULT CPopupAlertImpl::SetCollection(cf::IKeyValueCollection* options)
{
    RETURN_HR_IF(E_INVALIDARG, !options);
    return Guarded([&] {
        const CProperties source(options);
        for (const DWORD id : source.Keys())
        {
            const Property<DWORD> key{id};
            if (const auto value = source.Get(key))
                m_bag.Set(key, *value);
        }
        return S_OK;
    });
}

HRESULT CPopupAlertImpl::SetOwner(IAlertOwnerCallback* owner)
{
    RETURN_HR_IF(E_INVALIDARG, !owner);
    m_spOwner = owner;
    return S_OK;
}

HRESULT CPopupAlertImpl::Reset(DWORD flags)
{
    const cf::CSyncLock lock(m_lock);
    if (flags & ALERTRESET_PARENT)
        m_hParent = nullptr;
    if (const auto items = m_bag.Get(ALERTPROP_ITEMS); items && (flags & ALERTRESET_ITEMS))
        items->RemoveAll();
    if (const auto actions = m_bag.Get(ALERTPROP_ACTIONS); actions && (flags & ALERTRESET_ACTIONS))
        actions->RemoveAll();
    return S_OK;
}

HRESULT CPopupAlertImpl::SetParentWindow(HWND parent)
{
    const cf::CSyncLock lock(m_lock);
    m_hParent = parent;
    return S_OK;
}

HRESULT CPopupAlertImpl::SetDisplayParameter(INT_PTR placement)
{
    return Write(ALERTPROP_DISPLAYPARAM, static_cast<DWORD>(placement));
}

HRESULT CPopupAlertImpl::AddAction(const wchar_t* text, DWORD kind, DWORD* index)
{
    return Guarded(E_FAIL, [&] {
        const Ref<IPopupAlertAction> action = MakeObject<CPopupAlertAction>();
        RETURN_IF_FAILED(action->SetText(text));
        RETURN_IF_FAILED(action->SetCallbackId(kind));
        return Append(ALERTPROP_ACTIONS, action.Get(), index);
    });
}

HRESULT CPopupAlertImpl::AddItem(const wchar_t* key, const wchar_t* value, DWORD linkId, bool filePath)
{
    return Guarded(E_FAIL, [&] {
        const Ref<IPopupAlertLink> row = MakeObject<CPopupAlertLink>();
        RETURN_IF_FAILED(row->SetKey(key));
        RETURN_IF_FAILED(row->SetValue(value));
        RETURN_IF_FAILED(row->SetLinkId(linkId));
        RETURN_IF_FAILED(row->SetFilePath(filePath));
        return Append(ALERTPROP_ITEMS, row.Get(), nullptr);
    });
}

HRESULT CPopupAlertImpl::Append(ListProperty key, cf::IObject* item, DWORD* index)
{
    const cf::CSyncLock lock(m_lock);
    Ref<cf::IObjectList> list = m_bag.Get(key);
    if (!list)
    {
        list = Guarded([] { return cf::CreateObjectList(); });
        RETURN_HR_IF(E_UNEXPECTED, !list);
        RETURN_IF_FAILED(Write(key, list));
    }

    RETURN_HR_IF(E_FAIL, !list->Append(item));
    if (index)
        *index = list->GetCount() - 1;
    return S_OK;
}

HRESULT CPopupAlertImpl::WriteText(Property<CStringW> key, const wchar_t* text) noexcept
{
    RETURN_HR_IF(E_INVALIDARG, !text);
    return Write(key, text);
}

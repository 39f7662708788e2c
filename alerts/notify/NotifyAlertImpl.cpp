#include "alerts/notify/NotifyAlertImpl.h"

#include "module/Collections.h"

#include <cf/ErrorReport.h>

namespace
{
struct OptionProperty
{
    DWORD option;
    DWORD property;
};

constexpr OptionProperty OPTION_PROPERTIES[] = {
    {ALERTOPT_TOPMOST.id, NOTIFYPROP_TOPMOST.id},
    {ALERTOPT_SHOWPROGRESS.id, NOTIFYPROP_SHOWPROGRESS.id},
    {ALERTOPT_OPTION2.id, NOTIFYPROP_OPTION2.id},
    {ALERTOPT_OPTION3.id, NOTIFYPROP_OPTION3.id},
    {ALERTOPT_SHOWHELPLINK.id, NOTIFYPROP_SHOWHELPLINK.id},
    {ALERTOPT_NOWAIT.id, NOTIFYPROP_OPTION7.id},
    {ALERTOPT_CLOSEONLINK.id, ALERTOPT_CLOSEONLINK.id},
    {ALERTOPT_KEEPWHILEHOVERED.id, NOTIFYPROP_KEEPWHILEHOVERED.id},
    {ALERTOPT_TESTALERT.id, NOTIFYPROP_TESTALERT.id},
    {ALERTOPT_COMMANDWINDOW.id, NOTIFYPROP_COMMANDWINDOW.id},
    {ALERTOPT_COMMANDS.id, NOTIFYPROP_COMMANDS.id},
    {ALERTOPT_NOTIFICATIONTYPE.id, NOTIFYPROP_NOTIFICATIONTYPE.id},
    {ALERTOPT_HEALTHY.id, NOTIFYPROP_HEALTHY.id},
    {ALERTOPT_STATE.id, NOTIFYPROP_STATE.id},
    {ALERTOPT_ANIMATE.id, NOTIFYPROP_ANIMATE.id},
    {ALERTOPT_SOCIAL.id, NOTIFYPROP_SOCIAL.id},
    {ALERTOPT_CEFPAGE.id, NOTIFYPROP_CEFPAGE.id},
    {ALERTOPT_PRIORITY.id, NOTIFYPROP_PRIORITY.id},
    {ALERTOPT_INPUT.id, NOTIFYPROP_INPUT.id},
    {ALERTOPT_OPTION608.id, NOTIFYPROP_OPTION608.id},
    {ALERTOPT_OPTION609.id, NOTIFYPROP_OPTION609.id},
};

// Callers reach the close button with any option that has no row.
template <class T>
Property<T> MapAlertPropertyToNotifyProperty(DWORD option) noexcept
{
    const auto* row = std::ranges::find(OPTION_PROPERTIES, option, &OptionProperty::option);
    return {row != std::end(OPTION_PROPERTIES) ? row->property : NOTIFYPROP_SHOWCLOSEBUTTON.id};
}
} // namespace

cf::IObject* CreateNotifyAlert()
{
    return Guarded([] { return Ref<INotifyAlertProperties>(MakeObject<CNotifyAlertImpl>()).Detach(); });
}

HRESULT CNotifyAlertImpl::SetBackgroundImage(HMODULE module, DWORD resourceId)
{
    return Guarded([&] {
        RETURN_HR_IF(E_INVALIDARG, !module);
        const cf::CSyncLock lock(m_lock);
        m_properties.Set(NOTIFYPROP_BGIMAGEMODULE, module);
        m_properties.Set(NOTIFYPROP_BGIMAGEID, resourceId);
        return S_OK;
    });
}

HRESULT CNotifyAlertImpl::GetBackgroundImage(HMODULE* module, DWORD* resourceId)
{
    RETURN_HR_IF(E_INVALIDARG, !module || !resourceId);
    const cf::CSyncLock lock(m_lock);
    const auto storedModule = m_properties.Get(NOTIFYPROP_BGIMAGEMODULE);
    const auto storedId = m_properties.Get(NOTIFYPROP_BGIMAGEID);
    RETURN_HR_IF_EXPECTED(E_FAIL, !storedModule || !storedId);

    *module = *storedModule;
    *resourceId = *storedId;
    return S_OK;
}

HRESULT CNotifyAlertImpl::SetOptionDword(DWORD option, DWORD value)
{
    return Change(MapAlertPropertyToNotifyProperty<DWORD>(option), value);
}

HRESULT CNotifyAlertImpl::SetOptionBool(DWORD option, bool value)
{
    return Change(MapAlertPropertyToNotifyProperty<bool>(option), value);
}

HRESULT CNotifyAlertImpl::GetOptionDword(DWORD option, DWORD* out)
{
    return ReadNumber(MapAlertPropertyToNotifyProperty<DWORD>(option), out);
}

HRESULT CNotifyAlertImpl::GetOptionBool(DWORD option, bool* out)
{
    return ReadNumber(MapAlertPropertyToNotifyProperty<bool>(option), out);
}

HRESULT CNotifyAlertImpl::SetLinkText(NotifyLink kind, const wchar_t* text)
{
    switch (kind)
    {
    case NotifyLink::First:
        return StoreText(NOTIFYPROP_LINK1TEXT, text);
    case NotifyLink::Second:
        return StoreText(NOTIFYPROP_LINK2TEXT, text);
    default:
        return StoreText(NOTIFYPROP_HELPLINKTEXT, text);
    }
}

HRESULT CNotifyAlertImpl::GetWindowSize(int* width, int* height)
{
    RETURN_IF_FAILED_EXPECTED(ReadNumber(AsInt(NOTIFYPROP_WIDTH), width));
    return ReportIfFailed(ReadNumber(AsInt(NOTIFYPROP_HEIGHT), height));
}

HRESULT CNotifyAlertImpl::SetWindowSize(int width, int height)
{
    const HRESULT widthResult = Change(AsInt(NOTIFYPROP_WIDTH), width);
    RETURN_HR_IF_EXPECTED(widthResult, FAILED(widthResult) && widthResult != E_ABORT);

    const HRESULT heightResult = Change(AsInt(NOTIFYPROP_HEIGHT), height);
    return heightResult == E_ABORT ? widthResult : heightResult;
}

HRESULT CNotifyAlertImpl::SetCustomHtmlData(const BYTE* data, DWORD size)
{
    RETURN_HR_IF(E_INVALIDARG, !data || size == 0);
    RETURN_HR_IF(E_FAIL, !m_properties->SetBinary(NOTIFYPROP_CUSTOMHTMLDATA.id, data, size));
    RefreshWindow();
    return S_OK;
}

HRESULT CNotifyAlertImpl::SetTimeout(DWORD milliseconds)
{
    const HRESULT result = Change(NOTIFYPROP_TIMEOUT, milliseconds);
    if (result != E_ABORT)
        return result;
    RefreshWindow();
    return S_OK;
}

HRESULT CNotifyAlertImpl::SetAlertTypeGuid(const GUID& type)
{
    const cf::CSyncLock lock(m_lock);
    m_guidAlertType = type;
    return S_OK;
}

// Into the properties too: an update is merged from them, and what a producer left there must not address the window's
// events to another alert.
HRESULT CNotifyAlertImpl::SetId(const GUID& id)
{
    return Guarded([&] {
        const cf::CSyncLock lock(m_lock);
        m_guidAlertId = id;
        m_properties.Set(QUEUEKEY_EVENTALERTID, id);
        return S_OK;
    });
}

HRESULT CNotifyAlertImpl::CopyTo(cf::IKeyValueCollection* target)
{
    // Callers create the target without checking it.
    RETURN_HR_IF(E_OUTOFMEMORY, !target);
    const cf::CSyncLock lock(m_lock);
    CopyKeyValueCollection(target, m_properties);
    return S_OK;
}

HRESULT CNotifyAlertImpl::ChangeText(Property<CStringW> key, const wchar_t* text) noexcept
{
    RETURN_HR_IF(E_INVALIDARG, !text);
    return Guarded([&] { return Change(key, CStringW(text)); });
}

// Unlike ChangeText, it neither compares nor refreshes.
HRESULT CNotifyAlertImpl::StoreText(Property<CStringW> key, const wchar_t* text) noexcept
{
    RETURN_HR_IF(E_INVALIDARG, !text);
    RETURN_HR_IF(E_FAIL, !m_properties->SetStringW(key.id, text));
    return S_OK;
}

HRESULT CNotifyAlertImpl::ReadText(Property<CStringW> key, cf::IValueObject** out) noexcept
{
    return Guarded([&] {
        RETURN_HR_IF(E_INVALIDARG, !out);
        cf::CreateStringValue(m_properties.GetOrDefault(key)).CopyTo(out);
        return S_OK;
    });
}

HRESULT CNotifyAlertImpl::KeepSink(Ref<IAlertResponseSink>& member, SinkProperty key,
                                   Ref<IAlertResponseSink> sink) noexcept
{
    const cf::CSyncLock lock(m_lock);
    m_properties.Remove(key);
    std::swap(member, sink);
    return S_OK;
}

HRESULT CNotifyAlertImpl::HandOutSink(const Ref<IAlertResponseSink>& member, IAlertResponseSink** out) noexcept
{
    RETURN_HR_IF(E_INVALIDARG, !out);
    const cf::CSyncLock lock(m_lock);
    member.CopyTo(out);
    return *out ? S_OK : E_POINTER;
}

#include "alerts/notify/NotifyBridgeImpl.h"

#include "ObjectCreators.h"
#include "module/SuiteObjects.h"
#include "tocsin/ObjectIds.h"

#include <cf/ErrorReport.h>

namespace
{
// The bridge's options are the alert's, except that two have changed places and the rest are not let through.
DWORD MapBridgeOption(NotifyOption option) noexcept
{
    using enum NotifyOption;
    constexpr NotifyOption SAME[] = {KeepWhileHovered, TestAlert, CommandWindow, Commands, NotificationType,
                                     Animate,          Social,    Priority,      Input};

    if (option == State)
        return ALERTOPT_STATE.id;
    if (option == Healthy)
        return ALERTOPT_HEALTHY.id;
    if (option <= CloseOnLink || std::ranges::find(SAME, option) != std::end(SAME))
        return static_cast<DWORD>(option);
    return ALERTOPT_TOPMOST.id;
}

// A value that was there already is no failure.
bool IsStored(HRESULT change) noexcept
{
    return SUCCEEDED(change) || change == E_ABORT;
}

// False when the module has no such string; otherwise what `use` answers.
template <class Use>
bool WithModuleString(HMODULE module, UINT id, Use use) noexcept
{
    return Guarded([&] {
        const wchar_t* text = nullptr;
        const int length = LoadStringW(module, id, reinterpret_cast<wchar_t*>(&text), 0);
        if (length <= 0)
            TraceError(L"The producer's module has no string %u", id);
        return length > 0 && use(CStringW(text, length).GetString());
    });
}
} // namespace

OBJRESULT CreateNotifyBridgeObject(const GUID& iid, void** out, cf::IModuleLifetime* manager)
{
    return CreateCountedObject<CNotifyBridgeImpl>(iid, out, manager);
}

OBJRESULT CNotifyBridgeImpl::FinalConstruct()
{
    m_spSink->SetOwner(this);
    m_spAlert->SetSink(m_spSink.Get());
    RETURN_HR_IF(OBJERR_UNEXPECTED, !cf::GetObjectFactory());
    RETURN_HR_IF(OBJERR_NOINTERFACE, FAILED(CreateFrameworkObject(OBJID_NotificationQueueClient, m_spClient)));
    return SUCCEEDED(ReportIfFailed(m_spClient->AddQueueListener(ListenerId()))) ? OBJ_OK : OBJERR_UNEXPECTED;
}

// A notification that is still posted stays, with nobody to hear its results.
void CNotifyBridgeImpl::FinalRelease()
{
    m_spSink->SetOwner(nullptr);
    m_spClient->RemoveQueueListener(ListenerId());
}

void* CNotifyBridgeImpl::FindInterface(const GUID& iid)
{
    return CImplements::FindInterface(iid == IID_NotifyBridgeAlias ? INotifyBridge::ID : iid);
}

HRESULT CNotifyBridgeImpl::SetOptionDword(NotifyOption option, DWORD value)
{
    if (option == NotifyOption::NoWait && value == 1)
        m_bWait = false;

    const HRESULT change = m_spAlert->SetOptionDword(MapBridgeOption(option), value);
    PushUpdate();
    return SUCCEEDED(change) ? S_OK : S_FALSE;
}

bool CNotifyBridgeImpl::SetOptionBool(NotifyOption option, bool value)
{
    if (option == NotifyOption::NoWait && value)
        m_bWait = false;
    return PushIfChanged(m_spAlert->SetOptionBool(MapBridgeOption(option), value));
}

HRESULT CNotifyBridgeImpl::GetOptionDword(NotifyOption option, DWORD* value)
{
    return m_spAlert->GetOptionDword(MapBridgeOption(option), value);
}

bool CNotifyBridgeImpl::GetOptionBool(NotifyOption option)
{
    bool value = false;
    m_spAlert->GetOptionBool(MapBridgeOption(option), &value);
    return value;
}

bool CNotifyBridgeImpl::SetTimeout(DWORD milliseconds)
{
    return PushIfChanged(m_spAlert->SetTimeout(milliseconds));
}

DWORD CNotifyBridgeImpl::GetTimeout()
{
    DWORD milliseconds = 0;
    m_spAlert->GetTimeout(&milliseconds);
    return milliseconds;
}

bool CNotifyBridgeImpl::SetCaption(HMODULE module, UINT id)
{
    return WithModuleString(module, id, [&](const wchar_t* text) { return SetCaption(text); });
}

bool CNotifyBridgeImpl::SetCaption(const wchar_t* text)
{
    return IsStored(m_spAlert->SetCaption(text));
}

bool CNotifyBridgeImpl::SetString3007(HMODULE module, UINT id)
{
    return WithModuleString(module, id, [&](const wchar_t* text) { return SetString3007(text); });
}

bool CNotifyBridgeImpl::SetString3007(const wchar_t* text)
{
    return IsStored(m_spAlert->SetString3007(text));
}

bool CNotifyBridgeImpl::SetText(HMODULE module, UINT id)
{
    return WithModuleString(module, id, [&](const wchar_t* markup) { return SetText(markup); });
}

bool CNotifyBridgeImpl::SetText(const wchar_t* markup)
{
    return PushIfChanged(m_spAlert->SetText(markup));
}

bool CNotifyBridgeImpl::SetString3018(HMODULE module, UINT id)
{
    return WithModuleString(module, id, [&](const wchar_t* text) { return SetString3018(text); });
}

bool CNotifyBridgeImpl::SetString3018(const wchar_t* text)
{
    return IsStored(m_spAlert->SetString3018(text));
}

bool CNotifyBridgeImpl::SetProgress(DWORD percent)
{
    return PushIfChanged(m_spAlert->SetProgress(percent));
}

DWORD CNotifyBridgeImpl::GetProgress()
{
    DWORD percent = 0;
    m_spAlert->GetProgress(&percent);
    return percent;
}

bool CNotifyBridgeImpl::AddLink(NotifyLink kind, HMODULE module, UINT id, INotifyCallback* callback)
{
    return WithModuleString(module, id, [&](const wchar_t* text) { return AddLink(kind, text, callback); });
}

bool CNotifyBridgeImpl::AddLink(NotifyLink kind, const wchar_t* text, INotifyCallback* callback)
{
    if (kind != NotifyLink::First && kind != NotifyLink::Second)
        kind = NotifyLink::Help;
    return SUCCEEDED(m_spAlert->SetLinkText(kind, text)) && callback &&
           PushIfChanged(m_spSink->RegisterCallback(static_cast<CallbackId>(kind), callback));
}

bool CNotifyBridgeImpl::SetCheckboxLabel(const wchar_t* text)
{
    return IsStored(m_spAlert->SetCheckboxLabel(text));
}

bool CNotifyBridgeImpl::SetCheckboxState(int state)
{
    return IsStored(m_spAlert->SetCheckboxState(state));
}

int CNotifyBridgeImpl::GetCheckboxState()
{
    int state = 0;
    m_spAlert->GetCheckboxState(&state);
    return state;
}

bool CNotifyBridgeImpl::SetCheckboxCallback(INotifyCallback* callback)
{
    return SUCCEEDED(m_spSink->RegisterCallback(CallbackId::Element, callback));
}

bool CNotifyBridgeImpl::GetSize(int* width, int* height)
{
    return SUCCEEDED(m_spAlert->GetWindowSize(width, height));
}

bool CNotifyBridgeImpl::SetSize(int width, int height)
{
    return width >= NOTIFY_MIN_WIDTH && height >= NOTIFY_MIN_HEIGHT &&
           IsStored(m_spAlert->SetWindowSize(width, height));
}

bool CNotifyBridgeImpl::SetCommands(const wchar_t* commands)
{
    if (commands)
    {
        m_spAlert->SetCommands(commands);
        PushUpdate();
    }
    return false;
}

bool CNotifyBridgeImpl::PushIfChanged(HRESULT change)
{
    if (SUCCEEDED(change))
        PushUpdate();
    return IsStored(change);
}

// The queue answers the update of an alert that still waits with a failure, although it takes it. An update leaves
// after the alert's posting and after the updates before it, so that the last one to leave carries every change.
void CNotifyBridgeImpl::PushUpdate()
{
    const cf::CSyncLock requests(m_requestLock);
    if (const auto id = PostedId())
        m_spClient->UpdateAlert(*id, m_spAlert.As<IPopupAlert>().Get());
}

std::optional<GUID> CNotifyBridgeImpl::PostedId() const
{
    const cf::CSyncLock lock(m_lock);
    return m_spPosted && !m_bDirect ? std::optional(m_spPosted->id) : std::nullopt;
}

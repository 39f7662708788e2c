// What the notification's sink hears: that the window has appeared or gone, and what the user did in it.

#include "alerts/notify/NotifyDocumentImpl.h"
#include "module/Collections.h"
#include "tocsin/NotifyBridge.h"

namespace
{
UINT StateOf(IHtmlPageObject& element)
{
    UINT state = 0;
    return SUCCEEDED(TraceIfFailed(element.GetState(&state))) ? state : 0;
}

// A caller numbers the links and buttons of its text by their ids.
DWORD CodeOf(const CStringW& id) noexcept
{
    return static_cast<DWORD>(_wtol(id));
}
} // namespace

CProperties CNotifyDocumentImpl::NewResult(NotifyEvent event) const
{
    const CProperties result = CProperties::Create();
    for (const DWORD key : {QUEUEKEY_EVENTALERTID.id, QUEUEKEY_EVENTTARGET.id})
        CopyCollectionEntry(key, result, Data());
    result.Set(QUEUEKEY_EVENTTYPE, event);
    return result;
}

// A window that gives way runs on its caller's own thread, which needs no telling.
HRESULT CNotifyDocumentImpl::ReportResult(NotifyEvent event) const
{
    const Ref<IAlertResponseSink> sink = Sink();
    RETURN_HR_IF_EXPECTED(E_POINTER, !sink);
    RETURN_HR_IF_EXPECTED(S_OK, m_bYieldToOther);
    return Guarded(E_FAIL, [&] { return TraceIfFailed(sink->OnResponse(NewResult(event).Collection())); });
}

bool CNotifyDocumentImpl::Send(const CProperties& result) const
{
    const Ref<IAlertResponseSink> sink = Sink();
    if (sink)
        TraceIfFailed(sink->OnResponse(result.Collection()));
    return static_cast<bool>(sink);
}

bool CNotifyDocumentImpl::SendChoice(const CProperties& result, NotifyResultKind kind, DWORD code) const
{
    result.Set(NOTIFYPROP_RESULTKIND, kind);
    result.Set(NOTIFYPROP_RESULTCODE, code);
    return Send(result);
}

HRESULT CNotifyDocumentImpl::OnElementEvent(IHtmlPage* page, IHtmlPageObject* element, IHtmlEvent* event, bool* handled)
{
    RETURN_HR_IF(E_INVALIDARG, !event || !handled);
    RETURN_HR_IF_EXPECTED(S_FALSE, event->IsSuppressed());
    RETURN_HR_IF(E_INVALIDARG, !element);
    RETURN_HR_IF(E_POINTER, !Data());
    RETURN_HR_IF_EXPECTED(E_INVALIDARG, !event->GetElementId());

    return Guarded(E_FAIL, [&] {
        const CStringW id = event->GetElementId();
        const bool isClick = event->GetEventId() == HTMLEVENT_BUTTON;
        const bool isLink = event->GetEventId() == HTMLEVENT_LINK;
        if (m_bCustomPage)
            *handled = OnCustomElementEvent(id, *element);
        else
            *handled = isClick ? OnClick(id, *element) : isLink && OnLink(id);

        if (!*handled)
            return CHtmlDocumentBase::OnElementEvent(page, element, event, handled);
        return m_bOpen && (isClick || isLink) ? SlideOutFor(*element) : S_OK;
    });
}

bool CNotifyDocumentImpl::OnClick(const CStringW& id, IHtmlPageObject& element)
{
    const CProperties result = NewResult(NotifyEvent::UserResult);
    if (id == CLOSE_BUTTON_ID)
    {
        const bool heard = SendChoice(result, NotifyResultKind::CloseButton, NOTIFYRESULT_CLOSEBUTTON);
        BeginClosing();
        return heard;
    }
    if (id == L"notify_checkbox")
    {
        const bool checked = StateOf(element) & HTMLSTATE_CHECKED;
        result.Set(NOTIFYPROP_CHECKBOXCHECKED, checked);
        return SendChoice(result, NotifyResultKind::Element, checked ? NOTIFYRESULT_CHECKED : NOTIFYRESULT_UNCHECKED);
    }
    return SendChoice(result, NotifyResultKind::Element, CodeOf(id));
}

bool CNotifyDocumentImpl::OnLink(const CStringW& id)
{
    const CProperties result = NewResult(NotifyEvent::UserResult);
    const bool heard = id == L"notify_help_link" || id == L"dxDetailsLink"
                           ? SendChoice(result, NotifyResultKind::HelpLink, NOTIFYRESULT_HELPLINK)
                           : SendChoice(result, NotifyResultKind::Element, CodeOf(id));
    if (Data().GetOrDefault(ALERTOPT_CLOSEONLINK))
        BeginClosing();
    return heard;
}

// The close button is reported twice: as an element, like any other, and then as the close button.
bool CNotifyDocumentImpl::OnCustomElementEvent(const CStringW& id, IHtmlPageObject& element)
{
    const CProperties result = NewResult(NotifyEvent::UserResult);
    result.Set(NOTIFYPROP_CLICKEDELEMENT, id);
    result.Set(NOTIFYPROP_CLICKEDSTATE, StateOf(element));
    const bool heard = Send(result);

    if (id == CLOSE_BUTTON_ID)
    {
        // A copy, because the sink may still hold the first.
        const CProperties second = CProperties::Create();
        CopyKeyValueCollection(second, result);
        SendChoice(second, NotifyResultKind::CloseButton, NOTIFYRESULT_CLOSEBUTTON);
        BeginClosing();
    }
    return heard;
}

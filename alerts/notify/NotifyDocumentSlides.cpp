// The page slides and keeps the time. It calls "CallbackClose" when the time is up, and "CloseWindow" when it has
// slid out. A script that fails is made up for, so that a notification always ends.

#include "alerts/notify/NotifyDocumentImpl.h"

namespace
{
// A page's timer counts in a signed 32-bit number, and fires at once for anything longer.
json::value TimeoutValue(DWORD milliseconds)
{
    return std::min<DWORD>(milliseconds, INT_MAX);
}
} // namespace

bool CNotifyDocumentImpl::IsAnimated() const
{
    return Data().Get(NOTIFYPROP_ANIMATE).value_or(TRUE) != 0;
}

json::value CNotifyDocumentImpl::SlideArguments() const
{
    return json::object({{L"edge", m_placement.edge}, {L"rtl", m_placement.isRtl}, {L"desktoprtl", m_bDesktopRtl}});
}

void CNotifyDocumentImpl::SlideIn()
{
    if (m_bYieldToOther)
        GiveWayToQueue();
    else if (const Ref<IHtmlHostWindow> host = HostWindow())
        TraceIfFailed(host->ShowWindow(SW_SHOWNOACTIVATE));

    if (m_bTestAlert)
        Post(RWM_RUNPAGECOMMANDS);
    StartSlideIn();
}

HRESULT CNotifyDocumentImpl::StartSlideIn()
{
    RETURN_HR_IF_EXPECTED(S_OK, !IsAnimated() || !m_spBody);
    m_nTimeout = Data().Get(NOTIFYPROP_TIMEOUT).value_or(m_nTimeout);

    json::value arguments = SlideArguments();
    JsonSetMember(arguments, L"timeout", TimeoutValue(m_nTimeout));
    return CallTimingScript("slideIn", arguments);
}

HRESULT CNotifyDocumentImpl::RestartTimeout() const
{
    return CallTimingScript("updateTimer", json::object({{L"timeout", TimeoutValue(m_nTimeout)}}));
}

// A time-out of 0 is none.
HRESULT CNotifyDocumentImpl::CallTimingScript(const char* name, const json::value& arguments) const
{
    KillTimer(m_hWnd, static_cast<UINT_PTR>(Timer::Close));
    const Ref<IHtmlPage> page = Page();
    if (page && SUCCEEDED(TraceIfFailed(page->CallScript(name, arguments))))
        return S_OK;

    if (m_nTimeout != 0)
        StartTimer(Timer::Close, m_nTimeout);
    return S_FALSE;
}

HRESULT CNotifyDocumentImpl::OnCallbackClose()
{
    RETURN_HR_IF_EXPECTED(S_OK, !Page() || !Data());
    RETURN_HR_IF(E_POINTER, !m_spBody);

    if (IsHeldByPointer())
        return RestartTimeout();
    return IsAnimated() ? SlideOut() : S_OK;
}

bool CNotifyDocumentImpl::IsHeldByPointer() const
{
    return m_bKeepWhileHovered && LocatePointer() == PointerPlace::OverContent;
}

// Only a window on screen, with its content laid out, can tell: before it shows and while it has given way it cannot.
CNotifyDocumentImpl::PointerPlace CNotifyDocumentImpl::LocatePointer() const
{
    Ref<IHtmlPageObject> content;
    RECT rect;
    POINT pointer;
    if (!m_spBody || !IsWindowVisible(m_hWnd) || FAILED(m_spBody->QuerySelector("div.content", content)) ||
        FAILED(content->GetRect(&rect)) || !GetCursorPos(&pointer) || !ScreenToClient(m_hWnd, &pointer))
        return PointerPlace::Unknown;
    return PtInRect(&rect, pointer) ? PointerPlace::OverContent : PointerPlace::Away;
}

void CNotifyDocumentImpl::BeginClosing()
{
    m_bKeepWhileHovered = false;
    m_bOpen = false;
    SlideOut();
}

HRESULT CNotifyDocumentImpl::SlideOut() const
{
    const Ref<IHtmlPage> page = Page();
    if (page && SUCCEEDED(Guarded([&] { return TraceIfFailed(page->CallScript("slideOut", SlideArguments())); })))
        return S_OK;

    Post(WM_CLOSE);
    return S_FALSE;
}

// A read that fails goes back to the engine. Ours fails it for an element without the attribute, as most are.
HRESULT CNotifyDocumentImpl::SlideOutFor(IHtmlPageObject& element) const
{
    Ref<cf::IValueObject> closes;
    RETURN_IF_FAILED_EXPECTED(element.GetProperty("onclick_close", &closes));
    RETURN_HR_IF_EXPECTED(S_OK, !closes || CStringW(closes->GetText()) != L"1");
    if (m_bYieldToOther)
        Post(WM_CLOSE);
    else
        SlideOut();
    return S_OK;
}

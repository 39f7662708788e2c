// The notification's window: its creation, its place on the screen, its messages and its end.

#include "alerts/notify/NotifyDocumentImpl.h"
#include "module/Desktop.h"
#include "module/PageCommands.h"

namespace
{
constexpr DWORD UNNAMED_STYLE = 0x80;
constexpr DWORD UNWANTED_STYLES = WS_CAPTION | WS_MINIMIZEBOX | WS_MAXIMIZEBOX | UNNAMED_STYLE;

// Only the queue's window has it, which is how the others find that one.
constexpr const wchar_t* QUEUE_WINDOW_TITLE = L"CrvNotifyWnd";
constexpr DWORD YIELD_POLL_MS = 200;

CWindowRegistration OwnRegistration()
{
    return NotifyWindowRegistration(SettingsLibrary::Trusted);
}

HWND ZOrderFor(const CProperties& data)
{
    if (IsScreenSaverRunning())
        return HWND_BOTTOM;
    return data.Get(NOTIFYPROP_TOPMOST).value_or(true) ? HWND_TOPMOST : HWND_NOTOPMOST;
}

// At the size that the window has. It is still hidden, and is placed right after.
void PutBelowTopmost(IHtmlHostWindow& window)
{
    int width = 0;
    int height = 0;
    const bool isSized = SUCCEEDED(window.GetWidth(&width)) && SUCCEEDED(window.GetHeight(&height));
    TraceIfFailed(window.SetWindowPos(IsScreenSaverRunning() ? HWND_BOTTOM : HWND_NOTOPMOST, 0, 0, width, height,
                                      SWP_NOACTIVATE | (isSized ? 0 : SWP_NOSIZE)));
}
} // namespace

HRESULT CNotifyDocumentImpl::AdjustWindowStyle(HtmlWindowStyle* style)
{
    RETURN_HR_IF(E_INVALIDARG, !style);
    style->style &= ~UNWANTED_STYLES;

    return Guarded([&] {
        const CProperties data = Data();
        m_bTestAlert = data.GetOrDefault(NOTIFYPROP_TESTALERT);
        const bool isOpaque = data.Get(NOTIFYPROP_CEFPAGE).value_or(m_bTestAlert);
        if (isOpaque)
            m_sPageUrl = L"res://notificationCEF.htm";
        if (const CStringW name = data.GetOrDefault(NOTIFYPROP_RESOURCEPAGE); !name.IsEmpty())
            RETURN_IF_FAILED_EXPECTED(LoadCustomPage(name, data.GetOrDefault(NOTIFYPROP_RESOURCEDLL)));

        style->extendedStyle |= WS_EX_TOOLWINDOW | (isOpaque ? 0 : WS_EX_LAYERED);
        return S_OK;
    });
}

HRESULT CNotifyDocumentImpl::OnWindowCreated(IHtmlHostWindow* window)
{
    if (!window)
    {
        ReportResult(NotifyEvent::Ended);
        return TraceIfFailed(E_POINTER);
    }

    return Guarded([&] {
        // The record may be missing, but a window that is never shown would never end and hold up the queue.
        if (SUCCEEDED(TraceIfFailed(window->GetHwnd(&m_hWnd))))
            Guarded([&] { OwnRegistration().Register(m_hWnd); });

        PutBelowTopmost(*window);
        // The engine keeps this corner when the page gives the window its size.
        const POINT corner = ComputePosition();
        TraceIfFailed(window->SetWindowPos(ZOrderFor(Data()), corner.x, corner.y, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE));

        m_bOpen = true;
        m_bYieldToOther = Data().GetOrDefault(NOTIFYPROP_POLLOTHERWINDOW);
        if (m_bYieldToOther)
            StartTimer(Timer::Yield, YIELD_POLL_MS);
        else
            TraceIfFailed(window->SetWindowText(QUEUE_WINDOW_TITLE));

        TraceIfFailed(window->PostMessage(WMU_NOTIFY_SHOW));
        return S_FALSE;
    });
}

POINT CNotifyDocumentImpl::ComputePosition()
{
    RECT rect = {};
    GetWindowRect(m_hWnd, &rect);

    const TaskbarLayout layout = ReadTaskbarLayout();
    m_bDesktopRtl = layout.isWindowMirrored;
    m_placement = PlaceNotification({rect.right - rect.left, rect.bottom - rect.top}, layout);
    ShowPlacement();
    return m_placement.topLeft;
}

// With "noticationAnime" from its first frame on, the page stays out of sight until it slides in.
void CNotifyDocumentImpl::ShowPlacement() const
{
    if (!m_spBody)
        return;

    TraceIfFailed(m_spBody->SetIntProperty("abe", m_placement.edge));
    TraceIfFailed(m_spBody->SetBoolProperty("rtl", m_placement.isRtl));
    if (IsAnimated())
        TraceIfFailed(m_spBody->SetIntProperty("noticationAnime", m_placement.edge));
}

void CNotifyDocumentImpl::OnSettingChange()
{
    const POINT corner = ComputePosition();
    if (const Ref<IHtmlHostWindow> host = HostWindow())
        TraceIfFailed(
            host->SetWindowPos(nullptr, corner.x, corner.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE));
}

BOOL CNotifyDocumentImpl::ProcessWindowMessage(HWND, UINT message, WPARAM wParam, LPARAM, LRESULT& result, DWORD mapId)
{
    const auto answer =
        mapId == 0 ? Guarded(std::optional<LRESULT>(-1), [&] { return OnMessage(message, wParam); }) : std::nullopt;
    result = answer.value_or(result);
    return answer.has_value();
}

std::optional<LRESULT> CNotifyDocumentImpl::OnMessage(UINT message, WPARAM wParam)
{
    switch (message)
    {
    case WM_SYSCOMMAND:
        return wParam != SC_KEYMENU;
    case WM_MOUSEACTIVATE:
        return MA_NOACTIVATE;
    case WM_SETTINGCHANGE:
        OnSettingChange();
        return TRUE;
    case WMU_NOTIFY_SHOW:
        SlideIn();
        return 0;
    case WMU_NOTIFY_UPDATE:
        return Update(wParam);
    case WMU_NOTIFY_IGNORED:
        return TRUE;
    case WM_DESTROY:
        // While the window still stands: a producer that found the record without it would take this process for dead.
        OwnRegistration().Unregister(m_hWnd);
        return std::nullopt;
    default:
        if (message != RWM_RUNPAGECOMMANDS)
            return std::nullopt;
        RunPageCommands(Page().Get(), Data().GetOrDefault(NOTIFYPROP_COMMANDS), m_hWnd, CommandWindow());
        return 0;
    }
}

void CNotifyDocumentImpl::StartTimer(Timer timer, DWORD milliseconds) const
{
    if (!SetTimer(m_hWnd, static_cast<UINT_PTR>(timer), milliseconds, nullptr))
        TraceIfFailed(LastErrorResult());
}

HRESULT CNotifyDocumentImpl::OnTimer(UINT_PTR id)
{
    RETURN_HR_IF_EXPECTED(S_OK, !IsWindow(m_hWnd));
    KillTimer(m_hWnd, id);

    const auto timer = static_cast<Timer>(id);
    if (timer == Timer::Close)
    {
        Post(WM_CLOSE);
        return S_FALSE;
    }

    // Every tick tests the pointer, and a window that it finds away is no longer kept for it. Under the pointer the
    // window stays as it is, so the poll waits. Where the pointer cannot be told, the hold stays for a later tick.
    const PointerPlace pointer = m_bKeepWhileHovered ? LocatePointer() : PointerPlace::Unknown;
    if (pointer == PointerPlace::OverContent)
    {
        StartTimer(Timer::Hover, m_nTimeout);
        return S_OK;
    }
    if (pointer == PointerPlace::Away)
        m_bKeepWhileHovered = false;

    if (timer == Timer::Yield)
        GiveWayToQueue();

    // Once the pointer has gone the poll goes on: it is what hides the window and brings it back.
    if (m_bYieldToOther && (timer == Timer::Yield || timer == Timer::Hover))
        StartTimer(Timer::Yield, YIELD_POLL_MS);
    return S_OK;
}

void CNotifyDocumentImpl::GiveWayToQueue() const
{
    const HWND other = FindWindowW(HTML_WINDOW_CLASS, QUEUE_WINDOW_TITLE);
    if (const Ref<IHtmlHostWindow> host = HostWindow())
        host->ShowWindow(other && IsWindowVisible(other) ? SW_HIDE : SW_SHOWNOACTIVATE);
}

HRESULT CNotifyDocumentImpl::OnClose()
{
    Post(WM_CLOSE);
    return S_OK;
}

// The rest waits for OnClosed, which also comes for a window whose page has died.
HRESULT CNotifyDocumentImpl::OnClosing(int*)
{
    m_idleMonitor.Stop();
    return S_OK;
}

HRESULT CNotifyDocumentImpl::OnClosed()
{
    m_idleMonitor.Stop();
    m_customModule.reset();
    m_spBody.Reset();
    Guarded([&] { OwnRegistration().Unregister(m_hWnd); });

    ReportResult(NotifyEvent::Ended);
    PostQuitMessage(NOTIFY_QUIT_CODE);
    return E_NOTIMPL;
}

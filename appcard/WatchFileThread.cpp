#include "appcard/WatchFileThread.h"

#include "appcard/CardMessageBox.h"
#include "module/ProductInfo.h"
#include "strings/CardStrings.h"
#include "telemetry/http/Reachability.h"
#include "tocsin/WindowMessages.h"

#include <cf/ErrorReport.h>

#include <dbt.h>

namespace
{
// Ample for a thread that only waits, and too short to be felt.
constexpr DWORD STOP_GRACE_MS = 200;

enum WakeReason : DWORD
{
    WAKE_STOP,
    WAKE_ONLINECHECK,
    WAKE_FOLDER,
};
} // namespace

WatchFileThread::WatchFileThread(std::shared_ptr<const CFileInspector> inspector, CStringW path, HWND card)
    : m_spInspector(std::move(inspector)), m_sPath(std::move(path)), m_hCard(card)
{
}

HRESULT WatchFileThread::Start() noexcept
{
    return Guarded([&] { return m_thread.Start([self = Ref(this)](const cf::CEvent& stop) { self->Run(stop); }); });
}

bool WatchFileThread::RequestOnlineCheck() const noexcept
{
    m_onlineCheck.Set();
    return m_thread.IsRunning() && !m_thread.IsStopRequested();
}

void WatchFileThread::Stop() const noexcept
{
    m_thread.Stop(STOP_GRACE_MS);
}

void WatchFileThread::Run(const cf::CEvent& stop)
{
    const ScopeExit end([&] {
        EndFolderWatch();
        m_hDeviceWatch.Reset();
    });

    // The watch comes before the look, here and after each change, so that no deletion falls between the two.
    const HRESULT watching = WatchFolder();
    if (!ReportIfGone() && SUCCEEDED(ReportIfFailed(watching)) && SUCCEEDED(ReportIfFailed(WatchDevice())))
        Serve(stop);
}

HRESULT WatchFileThread::WatchFolder()
{
    return m_spInspector->InFileCheck([&] {
        const CStringW folder = FolderOf(m_sPath);
        m_hFolderWatch.Reset(FindFirstChangeNotificationW(folder, FALSE, FILE_NOTIFY_CHANGE_FILE_NAME));
        return m_hFolderWatch ? S_OK : LastErrorResult();
    });
}

// A drive that is pulled out changes no folder, so the card's window has to hear of devices.
HRESULT WatchFileThread::WatchDevice()
{
    cf::CPathParts parts;
    RETURN_HR_IF(E_INVALIDARG, !parts.Set(m_sPath));
    if (const UINT drive = GetDriveTypeW(parts.GetRoot()); drive != DRIVE_CDROM && drive != DRIVE_REMOVABLE)
        return S_OK;

    DEV_BROADCAST_DEVICEINTERFACE_W filter = {.dbcc_size = sizeof(filter),
                                              .dbcc_devicetype = DBT_DEVTYP_DEVICEINTERFACE};
    m_hDeviceWatch.Reset(RegisterDeviceNotificationW(m_hCard, &filter, DEVICE_NOTIFY_ALL_INTERFACE_CLASSES));
    return m_hDeviceWatch ? S_OK : LastErrorResult();
}

void WatchFileThread::EndFolderWatch()
{
    m_spInspector->InFileCheck([&] { m_hFolderWatch.Reset(); });
}

void WatchFileThread::Serve(const cf::CEvent& stop)
{
    for (;;)
    {
        const HANDLE handles[] = {stop.Handle(), m_onlineCheck.Handle(), m_hFolderWatch.Get()};
        switch (cf::CWaiter::Wait(std::span(handles).first(std::size(handles) - (m_hFolderWatch ? 0 : 1))))
        {
        case WAKE_ONLINECHECK:
            RunOnlineCheck(stop);
            break;
        case WAKE_FOLDER:
            OnFolderChanged();
            break;
        case WAKE_STOP:
            return;
        default:
            return TraceError(L"The file watch cannot wait: error %lu", GetLastError());
        }
    }
}

void WatchFileThread::OnFolderChanged()
{
    const HRESULT watching = m_spInspector->InFileCheck(
        [&] { return FindNextChangeNotification(m_hFolderWatch.Get()) ? S_OK : LastErrorResult(); });
    if (ReportIfGone() || FAILED(TraceIfFailed(watching)))
        EndFolderWatch();
}

bool WatchFileThread::ReportIfGone() const
{
    if (m_spInspector->FileIsPresent(m_sPath))
        return false;
    TellCard(WMU_FILE_GONE);
    return true;
}

void WatchFileThread::RunOnlineCheck(const cf::CEvent& stop) const
{
    const bool reachable = IsInternetReachable();
    if (!reachable && !stop.IsSet())
        ShowCardFailureBox(Markup::Load(IDS_CARD_OFFLINE).Format(GetProductInfo().productName));

    // This answer serves the requests that came meanwhile, too.
    m_onlineCheck.Reset();
    TellCard(WMU_ONLINECHECK_DONE, reachable);
}

// After the stop the handle may name somebody else's window.
void WatchFileThread::TellCard(UINT message, WPARAM wParam) const
{
    if (!m_thread.IsStopRequested())
        PostMessageW(m_hCard, message, wParam, 0);
}

#pragma once

#include "appcard/FileInspector.h"

#include <cf/Thread.h>

// Watches a card's file and runs its online checks, and reports both to the card's window by WMU_FILE_GONE and
// WMU_ONLINECHECK_DONE. It shares nothing with the card, which therefore need not wait for a stalled network.
class WatchFileThread final : public CCountedObjectBase
{
public:
    WatchFileThread(std::shared_ptr<const CFileInspector> inspector, CStringW path, HWND card);

    HRESULT Start() noexcept;

    // False when no answer will come.
    bool RequestOnlineCheck() const noexcept;

    // A thread that is busy ends by itself later, and keeps this object until then.
    void Stop() const noexcept;

private:
    static void CloseFolderWatch(HANDLE watch) noexcept { FindCloseChangeNotification(watch); }
    static void CloseDeviceWatch(HDEVNOTIFY watch) noexcept { UnregisterDeviceNotification(watch); }

    void Run(const cf::CEvent& stop);
    HRESULT WatchFolder();
    HRESULT WatchDevice();
    void EndFolderWatch();
    void Serve(const cf::CEvent& stop);
    void OnFolderChanged();
    bool ReportIfGone() const;
    void RunOnlineCheck(const cf::CEvent& stop) const;
    void TellCard(UINT message, WPARAM wParam = 0) const;

    const std::shared_ptr<const CFileInspector> m_spInspector;
    const CStringW m_sPath;
    const HWND m_hCard;
    const cf::CEvent m_onlineCheck{cf::EventReset::Automatic};

    // The thread's own.
    Unique<HANDLE, CloseFolderWatch> m_hFolderWatch;
    Unique<HDEVNOTIFY, CloseDeviceWatch> m_hDeviceWatch;

    cf::CThread m_thread;
};

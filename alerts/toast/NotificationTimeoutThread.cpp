#include "alerts/toast/NotificationTimeoutThread.h"

#include "alerts/toast/LibrarySettings.h"
#include "module/SuiteObjects.h"
#include "tocsin/ObjectIds.h"

namespace
{
constexpr DWORD SHORTEST_INTERVAL_MS = 1000;
} // namespace

HRESULT CNotificationTimeoutThread::Initialize()
{
    RETURN_HR_IF_EXPECTED(S_FALSE, m_spToast);
    RETURN_HR_IF(E_FAIL, FAILED(CreateFrameworkObject(OBJID_MetroNotification, m_spToast)));

    CLibrarySettings settings;
    settings.Load();
    m_nInterval = std::max(settings.immersiveInterval, SHORTEST_INTERVAL_MS);
    return S_OK;
}

void CNotificationTimeoutThread::UpdateCount(DWORD id, bool add, uint64_t parameter)
{
    const cf::CSyncLock lock(m_lock);
    if (add)
        ++m_entries.try_emplace(id, Entry{0, parameter}).first->second.count;
    else if (const auto entry = m_entries.find(id); entry != m_entries.end() && --entry->second.count == 0)
        m_entries.erase(entry);
}

HRESULT CNotificationTimeoutThread::EnsureRunning()
{
    const cf::CSyncLock lock(m_lock);
    RETURN_HR_IF_EXPECTED(S_FALSE, !m_bRetired && m_thread.IsRunning());

    // A retired thread takes the lock no more, but may not have ended yet.
    m_thread.Stop();
    RETURN_IF_FAILED(m_thread.Start([this](const cf::CEvent& stop) { Run(stop); }));
    m_bRetired = false;
    return S_OK;
}

void CNotificationTimeoutThread::Run(const cf::CEvent& stop)
{
    for (auto entries = EntriesOrRetire(); !entries.empty(); entries = EntriesOrRetire())
    {
        for (const auto& [id, entry] : entries)
        {
            m_spToast->SetParam(entry.parameter);
            TraceVerbose(L"Toast %lu: 0x%08lX", id, m_spToast->ShowToast(id));
        }
        if (stop.Wait(m_nInterval))
            return;
    }
}

std::map<DWORD, CNotificationTimeoutThread::Entry> CNotificationTimeoutThread::EntriesOrRetire()
{
    const cf::CSyncLock lock(m_lock);
    m_bRetired = m_entries.empty();
    return m_entries;
}

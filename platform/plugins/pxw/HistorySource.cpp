/*
 * Offers the system's sample history and tells a callback when the reputation file's content
 * changes. GetItems turns a start time into a number of seconds, which GetTimestamps later uses to
 * date the same samples, so GetItems has to come first. RegisterCallback starts a thread that
 * waits for changes in the file's folder and compares contents. The window and the sampling switch
 * are atomic because callers and that thread may touch them at the same time.
 */
#include "Creators.h"
#include "Samples.h"

#include <cf/Paths.h>
#include <cf/Thread.h>
#include <cf/Time.h>

#include <bit>

namespace pxw
{
namespace
{
void CloseChangeNotification(HANDLE notification) noexcept
{
    FindCloseChangeNotification(notification);
}
using UniqueChangeNotification = Unique<HANDLE, CloseChangeNotification>;

uint64_t CurrentFileTime() noexcept
{
    FILETIME now;
    GetSystemTimeAsFileTime(&now);
    return std::bit_cast<uint64_t>(now);
}

std::string ContentOf(const CStringW& path)
{
    std::string content;
    cf::ReadWholeFile(path, content);
    return content;
}

// New samples arrive as a rewritten reputation file, which a thread of this object watches for.
class CPerfHistorySource final : public CCountedObject<IPerfHistorySource>
{
public:
    HRESULT RegisterCallback(IPerfCallback* callback) override
    {
        RETURN_HR_IF(E_POINTER, !callback);
        return Guarded([&] {
            // The old watcher has to stop first, because StartWatching replaces the change handle
            // its thread waits on.
            Close();
            return StartWatching(callback);
        });
    }

    HRESULT Close() override
    {
        m_watcher.Stop();
        return S_OK;
    }

    HRESULT GetItems(const SYSTEMTIME* start, cf::IObjectList** out) override
    {
        RETURN_HR_IF(E_POINTER, !start || !out);
        FILETIME first;
        RETURN_HR_IF(E_INVALIDARG, !SystemTimeToFileTime(start, &first));

        const uint64_t now = CurrentFileTime();
        // A start in the future counts as now and gives zero seconds. A start ten minutes ago
        // gives 600, which at 15 seconds a sample asks for the newest 40.
        m_nSeconds = (now - std::min(now, std::bit_cast<uint64_t>(first))) / FILETIME_PER_SECOND;
        return Guarded([&] {
            // The window is bound by value, so a later GetItems does not alter an item already
            // handed out.
            ListOfItem(PERFKIND_SYSTEM, PERFTYPE_HISTORY, std::bind_front(ReadSystemSamples, m_nSeconds.load()))
                .CopyTo(out);
            return S_OK;
        });
    }

    HRESULT GetTimestamps(cf::IBufferValue** stamps, uint64_t* count) override
    {
        RETURN_HR_IF(E_POINTER, !stamps || !count);
        return Guarded([&] {
            Samples samples;
            RETURN_IF_FAILED(ReadSystemSamples(m_nSeconds, samples));

            const uint64_t now = CurrentFileTime();
            std::vector<uint64_t> times;
            // Times run from oldest to newest, and the last one is now. Three samples 15 seconds
            // apart get now - 30 s, now - 15 s and now.
            for (size_t age = samples.values.size(); age-- > 0;)
                times.push_back(now - age * samples.Step() * FILETIME_PER_SECOND);

            cf::CreateBufferValue({reinterpret_cast<const BYTE*>(times.data()), std::span(times).size_bytes()})
                .CopyTo(stamps);
            *count = times.size();
            return S_OK;
        });
    }

    HRESULT SetSampling(bool on) override
    {
        m_bSampling = on;
        return S_OK;
    }

private:
    HRESULT StartWatching(Ref<IPerfCallback> callback)
    {
        const auto path = cf::ExpandPathVariable(REPUTATION_FILE);
        cf::CPathParts parts;
        RETURN_HR_IF(E_UNEXPECTED, !path || !parts.Set(*path));

        m_hChange.Reset(FindFirstChangeNotificationW(parts.GetDirectory(), FALSE,
                                                     FILE_NOTIFY_CHANGE_FILE_NAME | FILE_NOTIFY_CHANGE_LAST_WRITE));
        RETURN_LAST_ERROR_IF(!m_hChange);
        // The first content is read after the notification is open, so a rewrite in between is
        // either part of `seen` or wakes the thread.
        return m_watcher.Start([this, callback, path = *path, seen = ContentOf(*path)](const cf::CEvent& stop) mutable {
            while (WaitForChange(stop))
            {
                // The notification covers the whole folder and can fire several times for one
                // rewrite, so only content that differs from the last seen reaches the callback.
                if (const std::string content = ContentOf(path); std::exchange(seen, content) != content)
                    m_bSampling ? callback->OnDataReady() : callback->OnRefresh();
            }
        });
    }

    bool WaitForChange(const cf::CEvent& stop) const noexcept
    {
        // The stop event comes first because the lowest signalled index wins. Rearming before the
        // caller reads the file means that a change during the read wakes the thread again.
        const HANDLE handles[] = {stop.Handle(), m_hChange.Get()};
        return WaitForMultipleObjects(std::size(handles), handles, FALSE, INFINITE) == WAIT_OBJECT_0 + 1 &&
               FindNextChangeNotification(m_hChange.Get());
    }

    std::atomic<uint64_t> m_nSeconds = 0;
    std::atomic<bool> m_bSampling = false;
    UniqueChangeNotification m_hChange;
    // Declared last and so destroyed first, while the handle and the switch its thread uses still
    // exist.
    cf::CThread m_watcher;
};
} // namespace

OBJRESULT CreatePerfHistorySource(const GUID& iid, void** out, cf::IModuleLifetime* manager)
{
    return CreateCountedObject<CPerfHistorySource>(iid, out, manager);
}
} // namespace pxw

#pragma once

#include "FeatureStore.h"

#include <cf/Sync.h>

#include <deque>
#include <memory>

namespace cf::features
{
// Tells a feature's callbacks of changes and of finished commands. Shared between the feature and the thread
// that runs Serve, since a callback may drop the feature's last reference.
class CNotifier
{
public:
    // Changes are counted from now.
    explicit CNotifier(CFeatureStore store);

    DWORD Register(Ref<IFeatureCallback> callback);
    bool Unregister(DWORD cookie);
    void Request(const GUID& requestId, CProperties arguments);

    HRESULT Serve(const CEvent& stop);

private:
    struct Registration
    {
        CCriticalSection calling;
        Ref<IFeatureCallback> callback;
    };

    struct PendingRequest
    {
        GUID id;
        CProperties arguments;
    };

    void AnnounceChanges();
    void AnswerRequests();
    void Announce(const CProperties& data, IObject* result);

    // Reads a member under the lock, which is never held while a callback runs.
    template <class Read>
    auto Locked(Read read)
    {
        const CSyncLock lock(m_lock);
        return read();
    }

    const CFeatureStore m_store;
    FeatureData m_announced;
    CEvent m_requested{EventReset::Automatic};

    CCriticalSection m_lock;
    std::map<DWORD, std::shared_ptr<Registration>> m_registrations;
    std::deque<PendingRequest> m_requests;
    DWORD m_nLastCookie = 0;
};
} // namespace cf::features

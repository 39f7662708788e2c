#pragma once

#include "tocsin/MetroNotification.h"

#include <cf/Thread.h>

#include <map>

// Shows each registered toast again at intervals. It ends by itself when none is left; its owner calls it from one
// thread at a time.
class CNotificationTimeoutThread
{
public:
    // S_FALSE when it has been done before.
    HRESULT Initialize();

    // An id keeps the parameter with which it was first added.
    void UpdateCount(DWORD id, bool add, uint64_t parameter);

    // A thread that is started shows every toast at once. S_FALSE when one runs already.
    HRESULT EnsureRunning();

private:
    struct Entry
    {
        int count;
        uint64_t parameter;
    };

    void Run(const cf::CEvent& stop);
    std::map<DWORD, Entry> EntriesOrRetire();

    Ref<IMetroNotification> m_spToast;
    DWORD m_nInterval = 0;

    // Guards both. The thread retires in the step in which it finds no entry, so none is added unseen as it ends.
    cf::CCriticalSection m_lock;
    std::map<DWORD, Entry> m_entries;
    bool m_bRetired = true;

    cf::CThread m_thread;
};

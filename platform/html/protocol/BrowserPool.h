#pragma once

#include "PageSession.h"

// The process's one browser. It starts with the first page, keeps a blank page ready for the next dialog,
// and stops when no page has been in use for three minutes, or for CRVHTML_IDLE_SECONDS. After 100 pages, or
// CRVHTML_PAGES_PER_BROWSER, a fresh browser takes its place. For any thread.
class CBrowserPool
{
public:
    static CBrowserPool& Instance();

    // Each page that was taken is given back once.
    HRESULT TakePage(std::shared_ptr<CPageSession>& page);
    void GiveBack() noexcept;

    // Best called when a dialog has been drawn, because opening a page competes with drawing one.
    void PrepareNextPage() noexcept { m_wakeKeeper.Set(); }

private:
    CBrowserPool() = default;

    HRESULT StartKeeper();
    HRESULT EnsureSparePage();
    HRESULT OpenSparePage();
    void Keep();
    void KeepReady();
    void StopIfIdle() noexcept;
    void Stop() noexcept;

    cf::CCriticalSection m_lock; // held while a page is opened
    std::shared_ptr<CDevToolsConnection> m_spConnection;
    std::shared_ptr<CPageSession> m_spSpare;
    std::atomic<int> m_nPagesInUse = 0;
    int m_nPagesServed = 0; // by this browser
    cf::CEvent m_wakeKeeper{cf::EventReset::Automatic};
    cf::CThread m_keeper;
};

#include "BrowserPool.h"

namespace
{
// A renderer that crashes as its page opens is rare, but more so on a busy machine; the next one usually lives.
constexpr int OPEN_ATTEMPTS = 3;

int PositiveSetting(const wchar_t* name, int fallback) noexcept
{
    wchar_t setting[8] = {};
    GetEnvironmentVariableW(name, setting, std::size(setting));
    const int value = _wtoi(setting);
    return value > 0 ? value : fallback;
}

DWORD IdleTimeout() noexcept
{
    constexpr int DEFAULT_SECONDS = 180;
    constexpr DWORD MS_PER_SECOND = 1000;
    return PositiveSetting(L"CRVHTML_IDLE_SECONDS", DEFAULT_SECONDS) * MS_PER_SECOND;
}

// The browser's own memory grows over its first thousand pages or so, whatever they hold.
int PagesPerBrowser() noexcept
{
    constexpr int DEFAULT_PAGES = 100;
    return PositiveSetting(L"CRVHTML_PAGES_PER_BROWSER", DEFAULT_PAGES);
}
} // namespace

CBrowserPool& CBrowserPool::Instance()
{
    // Never destroyed: at process exit its threads are already dead, possibly holding its locks.
    static CBrowserPool& pool = *new CBrowserPool;
    return pool;
}

HRESULT CBrowserPool::TakePage(std::shared_ptr<CPageSession>& page)
{
    const cf::CSyncLock lock(m_lock);
    HRESULT opened = HTMLERR_PAGE_GONE;
    for (int attempt = 0; attempt < OPEN_ATTEMPTS && opened == HTMLERR_PAGE_GONE; ++attempt)
        opened = EnsureSparePage();
    RETURN_IF_FAILED_EXPECTED(opened);
    RETURN_IF_FAILED(StartKeeper());
    page = std::move(m_spSpare);
    ++m_nPagesInUse;
    ++m_nPagesServed;
    return S_OK;
}

void CBrowserPool::GiveBack() noexcept
{
    --m_nPagesInUse;
    m_wakeKeeper.Set();
}

// The keeper never ends, and so keeps this library loaded.
HRESULT CBrowserPool::StartKeeper()
{
    return m_keeper.IsRunning() ? S_OK : m_keeper.Start([this](const cf::CEvent&) { Keep(); });
}

HRESULT CBrowserPool::EnsureSparePage()
{
    if (m_spConnection && m_spConnection->IsUsable())
    {
        if ((m_spSpare && m_spSpare->IsAlive()) || SUCCEEDED(OpenSparePage()))
            return S_OK;
    }

    Stop();
    auto connection = std::make_shared<CDevToolsConnection>();
    RETURN_IF_FAILED_EXPECTED(connection->Open());
    m_spConnection = std::move(connection);
    m_nPagesServed = 0;
    return OpenSparePage();
}

HRESULT CBrowserPool::OpenSparePage()
{
    m_spSpare = std::make_shared<CPageSession>(m_spConnection);
    const HRESULT result = Guarded([&] { return m_spSpare->Open(); });
    if (FAILED(result))
    {
        TraceError(L"The browser did not open a page: 0x%08lX", result);
        m_spSpare.reset();

        // A renderer that died leaves a browser that can try another; one that hung or failed otherwise does not.
        if (result != HTMLERR_PAGE_GONE || !m_spConnection->IsUsable())
            Stop();
    }
    return result;
}

void CBrowserPool::Keep()
{
    // It waits answering sent messages, as it must while a stopped browser's threads end: so it has its message
    // queue from the first wait on, and holds the same handles for its whole life.
    for (bool idling = false;;)
    {
        if (cf::CWaiter::WaitAnsweringSends(m_wakeKeeper.Handle(), idling ? IdleTimeout() : INFINITE) == WAIT_OBJECT_0)
        {
            Guarded([&] { KeepReady(); });
            idling = m_nPagesInUse == 0;
        }
        else
        {
            StopIfIdle();
            idling = false;
        }
    }
}

// A browser that has served its share is replaced while no page is in use, so that the next dialog finds one ready.
void CBrowserPool::KeepReady()
{
    const cf::CSyncLock lock(m_lock);
    if (!m_spConnection || !m_spConnection->IsUsable())
    {
        Stop();
    }
    else if (m_nPagesServed >= PagesPerBrowser() && m_nPagesInUse == 0)
    {
        TraceInfo(L"Replacing the browser after %d pages", m_nPagesServed);
        Stop();
        TraceIfFailed(EnsureSparePage());
    }
    else if (!m_spSpare)
    {
        OpenSparePage();
    }
}

void CBrowserPool::StopIfIdle() noexcept
{
    const cf::CSyncLock lock(m_lock);
    if (m_nPagesInUse == 0)
        Stop();
}

// The browser lives on until the last page that is still in use has been closed.
void CBrowserPool::Stop() noexcept
{
    m_spSpare.reset();
    m_spConnection.reset();
}

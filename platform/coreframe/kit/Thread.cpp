#include <cf/Thread.h>

#include <objbase.h>

#include <deque>

namespace cf
{
namespace
{
// The calling thread's stay in a COM apartment.
class CApartmentScope
{
public:
    explicit CApartmentScope(Apartment apartment) noexcept
        : m_bEntered(
              apartment != Apartment::None &&
              SUCCEEDED(TraceIfFailed(CoInitializeEx(
                  nullptr, apartment == Apartment::SingleThreaded ? COINIT_APARTMENTTHREADED : COINIT_MULTITHREADED))))
    {
    }

    ~CApartmentScope()
    {
        if (m_bEntered)
            CoUninitialize();
    }

    CApartmentScope(const CApartmentScope&) = delete;
    CApartmentScope& operator=(const CApartmentScope&) = delete;

private:
    const bool m_bEntered;
};
} // namespace

// Shared by the thread and its owner, either of which may end first.
struct CThread::Run
{
    CEvent stop;
    UniqueHandle thread;
    DWORD threadId = 0;
};

// Owned by the new thread.
struct CThread::Launch
{
    std::shared_ptr<Run> run;
    Body body;
    Apartment apartment;
    UniqueModule module;
};

HRESULT CThread::Start(Body body, Apartment apartment) noexcept
{
    return Guarded([&] {
        const CSyncLock lock(m_lock);
        RETURN_HR_IF(Win32Result(ERROR_ALREADY_INITIALIZED), IsRunning());

        const auto run = std::make_shared<Run>();
        auto launch = std::make_unique<Launch>(run, std::move(body), apartment, UniqueModule());
        RETURN_LAST_ERROR_IF(!GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS,
                                                 reinterpret_cast<const wchar_t*>(ThisModule()), launch->module.Put()));

        run->thread.Reset(CreateThread(nullptr, 0, Main, launch.get(), CREATE_SUSPENDED, &run->threadId));
        RETURN_LAST_ERROR_IF(!run->thread);
        std::ignore = launch.release();
        m_spRun = run;
        ResumeThread(run->thread.Get());
        return S_OK;
    });
}

DWORD WINAPI CThread::Main(void* parameter) noexcept
{
    HMODULE module = nullptr;
    {
        std::unique_ptr<Launch> launch(static_cast<Launch*>(parameter));
        module = launch->module.Detach();

        const CApartmentScope apartment(launch->apartment);
        Guarded([&] { launch->body(launch->run->stop); });
        launch.reset();
    }
    FreeLibraryAndExitThread(module, 0);
}

std::shared_ptr<CThread::Run> CThread::CurrentRun() const noexcept
{
    const CSyncLock lock(m_lock);
    return m_spRun;
}

void CThread::RequestStop() const noexcept
{
    if (const auto run = CurrentRun())
        run->stop.Set();
}

bool CThread::Stop(DWORD timeout) const noexcept
{
    const auto run = CurrentRun();
    if (!run)
        return true;

    run->stop.Set();
    if (WaitForSingleObject(run->thread.Get(), 0) == WAIT_OBJECT_0)
        return true;
    return run->threadId != GetCurrentThreadId() &&
           CWaiter::WaitAnsweringSends(run->thread.Get(), timeout) == WAIT_OBJECT_0;
}

bool CThread::IsRunning() const noexcept
{
    const auto run = CurrentRun();
    return run && WaitForSingleObject(run->thread.Get(), 0) == WAIT_TIMEOUT;
}

bool CThread::IsStopRequested() const noexcept
{
    const auto run = CurrentRun();
    return run && run->stop.IsSet();
}

HANDLE CThread::Handle() const noexcept
{
    const auto run = CurrentRun();
    return run ? run->thread.Get() : nullptr;
}

struct CJobQueue::Backlog
{
    Ref<CJob> TakeNext()
    {
        const CSyncLock held(lock);
        if (jobs.empty())
            return nullptr;
        Ref<CJob> job = std::move(jobs.front());
        jobs.pop_front();
        return job;
    }

    void Serve(const CEvent& stop)
    {
        while (!stop.IsSet())
        {
            if (const Ref<CJob> job = TakeNext())
                Guarded([&] { job->Run(stop); });
            else if (CWaiter::Wait({stop.Handle(), added.Handle()}) == WAIT_FAILED)
                return;
        }
    }

    CCriticalSection lock;
    std::deque<Ref<CJob>> jobs;
    CEvent added{EventReset::Automatic};
};

CJobQueue::CJobQueue() : m_spBacklog(std::make_shared<Backlog>()) {}

HRESULT CJobQueue::Start() noexcept
{
    return Guarded([&] {
        const CSyncLock lock(m_spBacklog->lock);
        if (m_thread.IsRunning())
            return S_OK;
        return m_thread.Start([backlog = m_spBacklog](const CEvent& stop) { backlog->Serve(stop); },
                              Apartment::SingleThreaded);
    });
}

HRESULT CJobQueue::Add(Ref<CJob> job) noexcept
{
    return Guarded([&] {
        RETURN_HR_IF(E_POINTER, !job);
        const CSyncLock lock(m_spBacklog->lock);
        m_spBacklog->jobs.push_back(std::move(job));
        m_spBacklog->added.Set();
        return S_OK;
    });
}

bool CJobQueue::Stop(DWORD timeout) noexcept
{
    const bool stopped = m_thread.Stop(timeout);
    while (m_spBacklog->TakeNext())
    {
    }
    return stopped;
}
} // namespace cf

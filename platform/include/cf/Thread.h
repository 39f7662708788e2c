#pragma once

#include <cf/CountedObject.h>
#include <cf/Sync.h>

#include <functional>
#include <memory>

namespace cf
{
enum class Apartment
{
    None,
    SingleThreaded,
    MultiThreaded,
};

// A thread that is asked to stop, and waited for, when its owner goes: declare it after everything its body uses.
// It keeps its module loaded while it runs, so its body may drop the owner's last reference.
class CThread
{
public:
    using Body = std::function<void(const CEvent& stop)>;

    CThread() = default;
    ~CThread() { Stop(); }

    // Fails while an earlier run has not ended. The body runs under an exception guard.
    HRESULT Start(Body body, Apartment apartment = Apartment::None) noexcept;

    void RequestStop() const noexcept;

    // Asks the thread to stop and waits for its end. On the thread itself it only asks, and answers false.
    bool Stop(DWORD timeout = INFINITE) const noexcept;

    bool IsRunning() const noexcept;
    bool IsStopRequested() const noexcept;

    // Signalled when the run has ended; null before the first Start, and valid until the next.
    HANDLE Handle() const noexcept;

private:
    struct Run;
    struct Launch;

    static DWORD WINAPI Main(void* launch) noexcept;
    std::shared_ptr<Run> CurrentRun() const noexcept;

    CCriticalSection m_lock;
    std::shared_ptr<Run> m_spRun;
};

// One piece of work for a CJobQueue. A long job looks at `stop` now and then.
class CJob : public CCountedObjectBase
{
public:
    virtual void Run(const CEvent& stop) = 0;
};

// Runs jobs one after another on a thread of its own, in a single-threaded apartment.
class CJobQueue
{
public:
    CJobQueue();
    ~CJobQueue() { Stop(); }

    // Does nothing when the queue already runs.
    HRESULT Start() noexcept;
    HRESULT Add(Ref<CJob> job) noexcept;

    // Waits for the running job and drops those that have not begun.
    bool Stop(DWORD timeout = INFINITE) noexcept;
    bool IsRunning() const noexcept { return m_thread.IsRunning(); }

private:
    struct Backlog;

    std::shared_ptr<Backlog> m_spBacklog;
    CThread m_thread;
};
} // namespace cf

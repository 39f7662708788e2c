#pragma once

#include <cf/Handle.h>

#include <initializer_list>
#include <span>

namespace cf
{
// A lock that its holder may take again.
class CCriticalSection
{
public:
    CCriticalSection() noexcept { InitializeCriticalSection(&m_section); }
    ~CCriticalSection() { DeleteCriticalSection(&m_section); }

    CCriticalSection(const CCriticalSection&) = delete;
    CCriticalSection& operator=(const CCriticalSection&) = delete;

private:
    friend class CSyncLock;

    mutable CRITICAL_SECTION m_section;
};

// Holds a critical section until the scope ends or Unlock is called.
class [[nodiscard]] CSyncLock
{
public:
    explicit CSyncLock(const CCriticalSection& lock) noexcept : m_pSection(&lock.m_section)
    {
        EnterCriticalSection(m_pSection);
    }
    ~CSyncLock() { Unlock(); }

    CSyncLock(const CSyncLock&) = delete;
    CSyncLock& operator=(const CSyncLock&) = delete;

    void Unlock() noexcept
    {
        if (m_pSection)
            LeaveCriticalSection(std::exchange(m_pSection, nullptr));
    }

private:
    CRITICAL_SECTION* m_pSection;
};

enum class EventReset
{
    Manual,
    Automatic,
};

// An event that starts unsignalled; with a name it is shared between processes. Throws when it cannot be made.
class CEvent
{
public:
    explicit CEvent(EventReset reset = EventReset::Manual, const wchar_t* name = nullptr);

    void Set() const noexcept { SetEvent(Handle()); }
    void Reset() const noexcept { ResetEvent(Handle()); }
    bool Wait(DWORD timeout = INFINITE) const noexcept
    {
        return WaitForSingleObject(Handle(), timeout) == WAIT_OBJECT_0;
    }
    bool IsSet() const noexcept { return Wait(0); }
    HANDLE Handle() const noexcept { return m_hEvent.Get(); }

private:
    UniqueHandle m_hEvent;
};

// Waits while the calling thread's windows stay alive. A WM_QUIT that arrives is posted again afterwards.
class CWaiter
{
public:
    // The index of the first signalled handle, WAIT_TIMEOUT or WAIT_FAILED.
    static DWORD Wait(std::span<const HANDLE> handles, DWORD timeout = INFINITE) noexcept;
    static DWORD Wait(std::initializer_list<HANDLE> handles, DWORD timeout = INFINITE) noexcept
    {
        return Wait(std::span(handles.begin(), handles.size()), timeout);
    }

    // The same, but only messages that other threads send are answered: nothing posted runs meanwhile.
    static DWORD WaitAnsweringSends(HANDLE handle, DWORD timeout = INFINITE) noexcept;
};
} // namespace cf

#pragma once

#include "Principal.h"

#include <cf/Sync.h>

namespace cf::ipc
{
inline constexpr DWORD PIPE_BUFFER_SIZE = 64 * 1024;

// The named pipe of one channel, for one principal.
class CEndpoint
{
public:
    CEndpoint(const wchar_t* channel, Principal owner);

    const CStringW& Channel() const noexcept { return m_sChannel; }
    CStringW PipePath() const;

    // Whoever holds the claim is the channel's only server.
    HRESULT Claim(UniqueHandle& claim) const;

    // Makes one more instance for a client to connect to. The first fails when a stranger has the name.
    HRESULT Listen(bool isFirst, UniqueHandle& pipe) const;
    bool AdmitsClient(HANDLE pipe) const;

    // E_ACCESSDENIED when the server works for another principal.
    HRESULT Connect(UniqueHandle& pipe) const;

private:
    CStringW ObjectName() const;
    bool Admits(HANDLE pipe, decltype(&GetNamedPipeClientProcessId) getPeerId) const;

    CStringW m_sChannel;
    Principal m_owner;
};

// One overlapped call on a pipe at a time. A call that is still pending is cancelled with the object, so declare it
// after its buffer.
class CPipeOperation
{
public:
    explicit CPipeOperation(HANDLE pipe) : m_hPipe(pipe) {}
    ~CPipeOperation();

    CPipeOperation(const CPipeOperation&) = delete;
    CPipeOperation& operator=(const CPipeOperation&) = delete;

    // False when the call has failed at once; otherwise it is pending until Finish.
    bool BeginAccept() noexcept;
    bool BeginRead(std::span<BYTE> buffer) noexcept;
    bool BeginWrite(std::span<const BYTE> bytes) noexcept;

    bool IsPending() const noexcept { return m_bPending; }
    const CEvent& Done() const noexcept { return m_done; }

    // Waits for the pending call. The bytes that it moved, or nothing when it failed.
    std::optional<DWORD> Finish() noexcept;

private:
    OVERLAPPED* Prepare() noexcept;
    bool Began(BOOL completed) noexcept;

    const HANDLE m_hPipe;
    CEvent m_done;
    OVERLAPPED m_overlapped{};
    bool m_bPending = false;
};
} // namespace cf::ipc

#pragma once

#include "Frame.h"
#include "Pipe.h"

#include <cf/Thread.h>

namespace cf::ipc
{
inline constexpr HRESULT HR_BROKEN_PIPE = Win32Result(ERROR_BROKEN_PIPE);

// A peer that leaves more than this unread is dropped.
inline constexpr size_t MAX_BACKLOG = 2 * MAX_ARCHIVE_SIZE;

// One end of a connected pipe, with the thread that does all its reading and writing: nobody else waits for the peer.
// It lives until that thread has ended.
class CConnection : public std::enable_shared_from_this<CConnection>
{
public:
    // Both run on the connection's thread. A frame that is refused ends the connection.
    using FrameHandler = std::function<bool(CConnection& connection, const Frame& frame)>;
    using EndHandler = std::function<void()>;

    explicit CConnection(UniqueHandle pipe) : m_hPipe(std::move(pipe)) {}

    HRESULT Start(FrameHandler onFrame, EndHandler onEnd);

    // Queues a frame and answers its place in the stream; nothing when the connection is ending.
    std::optional<uint64_t> Write(const Bytes& frame);

    // Whether the frame at that place can have reached the peer.
    bool HasSent(uint64_t place) const noexcept { return place < m_nSent; }

    // What is queued still has a moment to go out.
    void RequestStop() const noexcept { m_thread.RequestStop(); }
    void Stop() const noexcept { m_thread.Stop(); }

private:
    void Exchange(const CEvent& stop, const FrameHandler& onFrame);
    bool Receive(std::span<const BYTE> bytes, const FrameHandler& onFrame);
    bool SendQueued(CPipeOperation& write);
    void Flush(CPipeOperation& write);
    void ClosePipe() noexcept;

    // The thread's own.
    UniqueHandle m_hPipe;
    CFrameReader m_reader;
    Bytes m_sending;

    CCriticalSection m_lock;
    Bytes m_outbox;
    uint64_t m_nQueued = 0;
    bool m_bOpen = true;

    std::atomic<uint64_t> m_nSent = 0;
    CEvent m_queued{EventReset::Automatic};
    CThread m_thread;
};
} // namespace cf::ipc

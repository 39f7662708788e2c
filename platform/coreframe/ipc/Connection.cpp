#include "Connection.h"

namespace cf::ipc
{
namespace
{
constexpr DWORD FLUSH_PATIENCE_MS = 1'000;

enum WakeReason : DWORD
{
    WAKE_STOP = WAIT_OBJECT_0,
    WAKE_WRITE,
    WAKE_READ,
};
} // namespace

HRESULT CConnection::Start(FrameHandler onFrame, EndHandler onEnd)
{
    return m_thread.Start(
        [self = shared_from_this(), onFrame = std::move(onFrame), onEnd = std::move(onEnd)](const CEvent& stop) {
            Guarded([&] { self->Exchange(stop, onFrame); });
            self->ClosePipe();
            onEnd();
        });
}

std::optional<uint64_t> CConnection::Write(const Bytes& frame)
{
    const CSyncLock lock(m_lock);
    if (m_bOpen && m_outbox.size() + frame.size() > MAX_BACKLOG)
    {
        TraceWarning(L"A peer has stopped reading and is dropped");
        m_bOpen = false;
        RequestStop();
    }
    if (!m_bOpen)
        return std::nullopt;

    m_outbox.insert(m_outbox.end(), frame.begin(), frame.end());
    m_queued.Set();
    return std::exchange(m_nQueued, m_nQueued + frame.size());
}

void CConnection::Exchange(const CEvent& stop, const FrameHandler& onFrame)
{
    Bytes buffer(PIPE_BUFFER_SIZE);
    CPipeOperation read(m_hPipe.Get());
    CPipeOperation write(m_hPipe.Get());

    while (read.IsPending() || read.BeginRead(buffer))
    {
        const HANDLE handles[] = {stop.Handle(), (write.IsPending() ? write.Done() : m_queued).Handle(),
                                  read.Done().Handle()};
        switch (WaitForMultipleObjects(std::size(handles), handles, FALSE, INFINITE))
        {
        case WAKE_WRITE:
            // After a failed write, what the peer said before it went is still to be read.
            SendQueued(write);
            break;
        case WAKE_READ:
            if (const auto count = read.Finish(); !count || !Receive({buffer.data(), *count}, onFrame))
                return;
            break;
        case WAKE_STOP:
        default:
            return Flush(write);
        }
    }
}

bool CConnection::Receive(std::span<const BYTE> bytes, const FrameHandler& onFrame)
{
    m_reader.Append(bytes);
    std::optional<Frame> frame;
    while ((frame = m_reader.Next()) && onFrame(*this, *frame))
    {
    }

    const bool isMalformed = frame || m_reader.IsBroken();
    if (isMalformed)
        TraceWarning(L"A peer has sent a malformed message and is dropped");
    return !isMalformed;
}

// Follows the write that has completed with the next, and answers whether there is one.
bool CConnection::SendQueued(CPipeOperation& write)
{
    if (write.IsPending())
        write.Finish();

    CSyncLock lock(m_lock);
    m_sending = std::exchange(m_outbox, {});
    lock.Unlock();

    if (m_sending.empty() || !write.BeginWrite(m_sending))
        return false;
    m_nSent += m_sending.size();
    return true;
}

void CConnection::Flush(CPipeOperation& write)
{
    const auto isIdle = [&] { return !write.IsPending() || write.Done().Wait(FLUSH_PATIENCE_MS); };
    if (isIdle() && SendQueued(write))
        isIdle();
}

void CConnection::ClosePipe() noexcept
{
    const CSyncLock lock(m_lock);
    m_bOpen = false;
    m_hPipe.Reset();
}
} // namespace cf::ipc

#include "BrowserPipe.h"

namespace
{
constexpr DWORD READ_SIZE = 64 * 1024;

bool WriteAll(HANDLE pipe, std::string_view bytes) noexcept
{
    for (DWORD written = 0; !bytes.empty(); bytes.remove_prefix(written))
    {
        if (!WriteFile(pipe, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr))
            return false;
    }
    return true;
}
} // namespace

HRESULT CBrowserPipe::Open(std::function<void(std::string_view)> onMessage, std::function<void()> onEnd)
{
    RETURN_IF_FAILED_EXPECTED(StartBrowser(m_browser));
    RETURN_IF_FAILED(m_writer.Start([this](const cf::CEvent& stop) { WriteMessages(stop); }));
    return m_reader.Start([this, onMessage = std::move(onMessage), onEnd = std::move(onEnd)](const cf::CEvent&) {
        Guarded([&] { ReadMessages(onMessage); });
        onEnd();
    });
}

CBrowserPipe::~CBrowserPipe()
{
    // The browser's death is what ends a blocked read or write.
    m_browser.leash.Reset();
}

void CBrowserPipe::Send(std::string_view message)
{
    cf::CSyncLock lock(m_lock);
    const bool writerKnows = !m_sUnsent.empty();
    m_sUnsent += std::string(message) + '\0';
    lock.Unlock();

    if (!writerKnows)
        m_hasUnsent.Set();
}

void CBrowserPipe::ReadMessages(const std::function<void(std::string_view)>& onMessage) const
{
    std::vector<char> buffer(READ_SIZE);
    std::string message;
    DWORD size = 0;
    while (ReadFile(m_browser.replies.Get(), buffer.data(), READ_SIZE, &size, nullptr) && size != 0)
    {
        std::string_view bytes(buffer.data(), size);
        for (size_t end; (end = bytes.find('\0')) != bytes.npos; bytes.remove_prefix(end + 1))
        {
            onMessage(message.append(bytes.substr(0, end)));
            message.clear();
        }
        message.append(bytes);
    }
}

void CBrowserPipe::WriteMessages(const cf::CEvent& stop)
{
    const HANDLE reasons[] = {m_hasUnsent.Handle(), stop.Handle()};
    while (WaitForMultipleObjects(std::size(reasons), reasons, FALSE, INFINITE) == WAIT_OBJECT_0)
    {
        if (!WriteAll(m_browser.commands.Get(), TakeUnsent()))
            return;
    }
}

std::string CBrowserPipe::TakeUnsent() noexcept
{
    const cf::CSyncLock lock(m_lock);
    return std::exchange(m_sUnsent, {});
}

#pragma once

#include <cf/Guard.h>
#include <cf/Sync.h>

#include <deque>
#include <optional>

// Carries items from any thread to a window's thread. The window message only rings the bell: it holds no pointer,
// so a forged one delivers nothing, and what is never collected ends with the mailbox.
template <class Item>
class CMailbox
{
public:
    explicit CMailbox(UINT message) : m_nMessage(message) {}

    void Open(HWND window) noexcept
    {
        const cf::CSyncLock lock(m_lock);
        m_hWnd = window;
    }

    // Drops what has not been collected, and refuses more.
    void Close()
    {
        Open(nullptr);
        while (Take())
        {
        }
    }

    HRESULT Post(Item item) noexcept
    {
        return Guarded([&] {
            const cf::CSyncLock lock(m_lock);
            RETURN_HR_IF_EXPECTED(E_HANDLE, !m_hWnd);
            RETURN_LAST_ERROR_IF(!PostMessageW(m_hWnd, m_nMessage, 0, 0));
            m_items.push_back(std::move(item));
            return S_OK;
        });
    }

    // One item for each message.
    std::optional<Item> Take()
    {
        const cf::CSyncLock lock(m_lock);
        if (m_items.empty())
            return std::nullopt;
        std::optional<Item> item = std::move(m_items.front());
        m_items.pop_front();
        return item;
    }

private:
    const UINT m_nMessage;
    cf::CCriticalSection m_lock;
    HWND m_hWnd = nullptr;
    std::deque<Item> m_items;
};

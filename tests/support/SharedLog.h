#pragma once

#include "TestSupport.h"

#include <mutex>

// What callbacks have seen, on whatever thread.
template <class T>
class CSharedLog
{
public:
    void Add(T item)
    {
        const std::lock_guard lock(m_mutex);
        m_items.push_back(std::move(item));
    }

    std::vector<T> Items() const
    {
        const std::lock_guard lock(m_mutex);
        return m_items;
    }

    // All the items, once there are that many.
    std::vector<T> WaitFor(size_t count) const
    {
        EXPECT_TRUE(WaitUntil([&] { return Items().size() >= count; }));
        return Items();
    }

private:
    mutable std::mutex m_mutex;
    std::vector<T> m_items;
};

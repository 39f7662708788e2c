#pragma once

#include "Callbacks.h"

#include <deque>

namespace cf::ipc
{
// The events of one client channel. They are handed to its handlers in order, on a pool thread that is taken only
// while there are any: a handler that waits holds up neither replies nor other channels.
class CMailbox : public std::enable_shared_from_this<CMailbox>
{
public:
    explicit CMailbox(CStringW source) noexcept : m_sSource(std::move(source)) {}

    CHandlerTable& Handlers() noexcept { return m_handlers; }
    void Post(const GUID& eventId, Ref<IObject> body);

private:
    struct Event
    {
        GUID id;
        Ref<IObject> body;
    };

    static void CALLBACK Deliver(PTP_CALLBACK_INSTANCE instance, void* mailbox) noexcept;
    std::optional<Event> TakeNext() noexcept;

    const CStringW m_sSource;
    CHandlerTable m_handlers;

    CCriticalSection m_lock;
    std::deque<Event> m_events;
    std::shared_ptr<CMailbox> m_spSelf; // held for as long as a pool thread is delivering
};
} // namespace cf::ipc

#include "Mailbox.h"

#include <cf/Guard.h>

namespace cf::ipc
{
void CMailbox::Post(const GUID& eventId, Ref<IObject> body)
{
    const CSyncLock lock(m_lock);
    m_events.push_back({eventId, std::move(body)});
    if (m_spSelf)
        return;

    TP_CALLBACK_ENVIRON environment;
    InitializeThreadpoolEnvironment(&environment);
    SetThreadpoolCallbackLibrary(&environment, ThisModule());
    SetThreadpoolCallbackRunsLong(&environment);
    if (TrySubmitThreadpoolCallback(Deliver, this, &environment))
        m_spSelf = shared_from_this();
    else
        TraceIfFailed(LastErrorResult());
}

void CALLBACK CMailbox::Deliver(PTP_CALLBACK_INSTANCE, void* mailbox) noexcept
{
    const auto self = static_cast<CMailbox*>(mailbox)->shared_from_this();
    while (const auto event = self->TakeNext())
        self->m_handlers.Call(event->id, self->m_sSource, event->body.Get());
}

std::optional<CMailbox::Event> CMailbox::TakeNext() noexcept
{
    const CSyncLock lock(m_lock);
    if (m_events.empty())
    {
        m_spSelf.reset();
        return std::nullopt;
    }

    Event event = std::move(m_events.front());
    m_events.pop_front();
    return event;
}
} // namespace cf::ipc

#pragma once

#include "tocsin/AlertInterfaces.h"

#include <cf/Thread.h>

// The command that closes a notification.
inline constexpr const wchar_t* NOTIFYCOMMAND_STOP = L"stop";

// Ends a notification that was left for an absent user, once that user is back at the keyboard or the mouse.
class CUserIdleMonitor
{
public:
    // The thread holds the target until it has told it to stop, or is stopped itself.
    HRESULT Start(Ref<IAlertCommands> target) noexcept;

    // Nothing reaches the target after this has returned.
    void Stop() const noexcept { m_thread.Stop(); }

private:
    cf::CThread m_thread;
};

#include "alerts/notify/UserIdleMonitor.h"

namespace
{
// Also the first wait, so that a user who never left has that long to read.
constexpr DWORD RECENT_INPUT_MS = 5000;
constexpr DWORD POLL_MS = 3000;

bool IsUserPresent() noexcept
{
    LASTINPUTINFO input = {.cbSize = sizeof(input)};
    return GetLastInputInfo(&input) && GetTickCount() - input.dwTime < RECENT_INPUT_MS;
}

void Watch(IAlertCommands& target, const cf::CEvent& stop)
{
    for (DWORD wait = RECENT_INPUT_MS; !stop.Wait(wait); wait = POLL_MS)
    {
        if (IsUserPresent())
        {
            target.SetCommands(NOTIFYCOMMAND_STOP);
            return;
        }
    }
}
} // namespace

HRESULT CUserIdleMonitor::Start(Ref<IAlertCommands> target) noexcept
{
    return Guarded([&] { return m_thread.Start([target](const cf::CEvent& stop) { Watch(*target, stop); }); });
}

#include "Watchdog.h"

namespace
{
// Beats are counted rather than time, so that a machine's sleep is not taken for a hang.
constexpr DWORD BEAT_MS = 1000;
constexpr int MISSED_BEATS_ALLOWED = 8;

void Watch(CPageSession& page, const cf::CEvent& stop)
{
    std::shared_ptr<Reply> echo;
    for (int missed = 0; !stop.Wait(BEAT_MS);)
    {
        if (!echo || echo->arrived.IsSet())
        {
            echo = page.Request("Runtime.evaluate", {{"expression", "0"}});
            missed = 0;
        }
        else if (++missed == MISSED_BEATS_ALLOWED)
        {
            return page.GiveUp(L"does not answer");
        }
    }
}
} // namespace

HRESULT StartWatchdog(cf::CThread& thread, CPageSession& page)
{
    return thread.Start([&page](const cf::CEvent& stop) { Watch(page, stop); });
}

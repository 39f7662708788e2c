#include "Watchdog.h"

namespace
{
// Beats are counted rather than time, so that a machine's sleep is not taken for a hang.
constexpr DWORD BEAT_MS = 1000;
constexpr int MISSED_BEATS_ALLOWED = 8;

// Any finished script is a sign of life, so a page that works through a long queue of calls is left alone.
void Watch(CPageSession& page, const cf::CEvent& stop)
{
    uint64_t finished = 0;
    for (int missed = 0; missed < MISSED_BEATS_ALLOWED;)
    {
        page.Send("Runtime.evaluate", {{"expression", "0"}});
        if (stop.Wait(BEAT_MS))
            return;
        const uint64_t before = std::exchange(finished, page.ScriptsFinished());
        missed = finished == before ? missed + 1 : 0;
    }
    page.GiveUp(L"does not answer");
}
} // namespace

HRESULT StartWatchdog(cf::CThread& thread, CPageSession& page)
{
    return thread.Start([&page](const cf::CEvent& stop) { Watch(page, stop); });
}

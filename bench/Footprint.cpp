/*
 * Measures what the worker holds on to: its memory with one popup open, the growth of memory and
 * handles over many popups, and the wake-ups of a server left idle. Growth is the difference
 * between two Holdings, each taken after a series of popups has come and gone. The children's
 * answers are read strictly in turn, so each request's answers must be used up before the next
 * request.
 */
#include "Measurements.h"
#include "Processes.h"
#include "Protocol.h"
#include "Report.h"
#include "Sighting.h"
#include "host/Command.h"

#include <cf/Guard.h>

namespace
{
constexpr double ONE_WINDOW_MB = 250;

// Heaps move in steps of about this size, leak or none.
constexpr double HEAP_STEP_MB = 1;

// For the last page to go and the next to be prepared.
constexpr DWORD SETTLE_MS = 1000;

struct Holdings
{
    double hostMegabytes;
    double browserMegabytes;
    double handles;
};

void ShowAndClose(const CChild& caller, const char* request, const CChild& owner)
{
    // The request has two answers: Ask takes the first, and Read below takes the second once the
    // sighting is over. The caller and the owner of the window may be different processes.
    caller.Ask(request);
    {
        const CSighting window(owner);
    }
    caller.Read();
}

double MegabytesWithOneWindow(const CChild& worker)
{
    CSighting window(worker);
    window.WatchUntilAtRest();
    ProcessIds processes = BrowserProcessesOf(worker);
    if (processes.empty())
        Fail("cannot find the browser in /proc");
    processes.push_back(UnixIdOf(worker));
    return ProportionalMegabytes(processes);
}

Holdings HoldingsAfter(int alerts, const CChild& worker)
{
    for (int alert = 0; alert < alerts; ++alert)
        ShowAndClose(worker, "popup", worker);
    Sleep(SETTLE_MS);
    // Braces are evaluated from left to right, so the memory is read before the worker is put to
    // work on a new request.
    return {AnonymousMegabytes({UnixIdOf(worker)}), AnonymousMegabytes(BrowserProcessesOf(worker)),
            worker.Ask("handles")};
}
} // namespace

void MeasureMemory(const Plan& plan)
{
    const CChild worker(WORKER);
    worker.Ask("popup");
    PrintRow("Memory with one popup, browser included (PSS)", MegabytesWithOneWindow(worker), "MB",
             AtMost(ONE_WINDOW_MB));
    // Takes the second answer to "popup", which the next Ask would otherwise mistake for its own.
    worker.Read();

    // Caches fill during the first few.
    const Holdings before = HoldingsAfter(plan.runs, worker);
    // With the full plan this follows 500 popups, and the snapshot before it 9.
    const Holdings after = HoldingsAfter(plan.alerts, worker);
    const std::string label = "Growth over " + std::to_string(plan.alerts) + " popups: ";
    PrintRow(label + "the host's memory", after.hostMegabytes - before.hostMegabytes, "MB", AtMost(HEAP_STEP_MB));
    PrintRow(label + "the browser's memory", after.browserMegabytes - before.browserMegabytes, "MB",
             AtMost(HEAP_STEP_MB));
    PrintRow(label + "the host's handles", after.handles - before.handles, "", AtMost(0));
}

// The engine's idle time is cut from minutes to a second.
void MeasureIdleServer(const Plan& plan)
{
    // Set before the children are created, as they copy the environment at their start. The null
    // value afterwards removes the variable.
    SetEnvironmentVariableW(L"CRVHTML_IDLE_SECONDS", L"1");
    const ScopeExit restore([] { SetEnvironmentVariableW(L"CRVHTML_IDLE_SECONDS", nullptr); });

    const CChild server(WORKER), producer(WORKER);
    server.Ask("serve");
    ShowAndClose(producer, "notify", server);
    WaitUntil("the idle browser to end", [&] { return BrowserProcessesOf(server).empty(); });
    Sleep(SETTLE_MS);

    const int process = UnixIdOf(server);
    const double before = SleepCount(process);
    Sleep(static_cast<DWORD>(plan.idleSeconds * MS_PER_SECOND));
    // The count runs from the start of each thread, so only the difference over the pause tells of
    // wake-ups.
    PrintRow("Idle server: wake-ups in " + std::to_string(plan.idleSeconds) + " s", SleepCount(process) - before, "",
             AtMost(0));
    PrintRow("Idle server: browser processes", static_cast<double>(BrowserProcessesOf(server).size()), "", AtMost(0));
}

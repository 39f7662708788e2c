/*
 * Runs the benchmark's groups of measurements, either all of them or the one named on the command
 * line. After the setup in wmain, Run chooses a Plan and passes it to each wanted group in turn. A
 * standard exception from any of them ends the run with a printed message and EXIT_FAILURE.
 */
#include "Measurements.h"
#include "Processes.h"
#include "host/Command.h"
#include "host/desktop/CrashReport.h"

namespace
{
constexpr Plan FULL = {.runs = 9,
                       .shortQueue = 100,
                       .longQueue = 10'000,
                       .fewItems = 1000,
                       .manyItems = 10'000,
                       .alerts = 500,
                       .idleSeconds = 10};

// Shows only that the benchmark works.
constexpr Plan BRIEF = {
    .runs = 1, .shortQueue = 2, .longQueue = 20, .fewItems = 2, .manyItems = 20, .alerts = 1, .idleSeconds = 1};

struct Group
{
    const wchar_t* name;
    void (*measure)(const Plan& plan);
};

// The groups run in this order. A new one must be added to USAGE as well.
constexpr Group GROUPS[] = {
    {L"loading", MeasureLoading}, {L"windows", MeasureWindows}, {L"posting", MeasurePosting},
    {L"threat", MeasureThreat},   {L"memory", MeasureMemory},   {L"idle", MeasureIdleServer},
};

constexpr const char* USAGE = "./run.sh bench [--brief] [loading | windows | posting | threat | memory | idle]";

void PrintLoad()
{
    const std::string averages = ReadUnixFile("/proc/loadavg");
    // The first figure is the average over the last minute. An empty text has no blank and stays
    // empty.
    PrintLine("Load average: " + averages.substr(0, averages.find(' ')));
}

void Run(CArguments arguments)
{
    if (arguments.TakeFlag(L"--help"))
        return PrintLine(USAGE);

    const Plan& plan = arguments.TakeFlag(L"--brief") ? BRIEF : FULL;
    const auto only = arguments.TakeOptional();
    arguments.ExpectEnd();
    const auto isWanted = [&](const Group& group) { return !only || *only == group.name; };
    // A name that fits no group ends the run before anything is measured; without a name every
    // group is wanted.
    if (std::ranges::none_of(GROUPS, isWanted))
        Fail(USAGE);

    // Wine's desktop would otherwise start anew for each child, and flatter us with a slow task dialog.
    GetDesktopWindow();

    PrintLine("Times are medians of " + std::to_string(plan.runs) + ", read off the screen; targets are on the right.");
    PrintLoad();
    for (const Group& group : GROUPS)
    {
        if (isWanted(group))
            group.measure(plan);
    }
    // Printed a second time, so that a load that changed during the run can be seen.
    PrintLoad();
}
} // namespace

int wmain(int count, wchar_t** arguments)
try
{
    InstallCrashReport();
    SetProcessDPIAware();
    Run(CArguments({arguments + 1, arguments + count}));
    return EXIT_SUCCESS;
}
catch (const std::exception& error)
{
    PrintError(error.what());
    return EXIT_FAILURE;
}

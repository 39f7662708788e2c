/*
 * Runs the telemetry worker and prints just the events that this run added, found by comparing the
 * file before and after.
 */
#include "Commands.h"
#include "Library.h"

#include "tocsin/TelemetryWorker.h"

#include <cf/Paths.h>
#include <cf/Telemetry.h>

namespace
{
// Every event that the service has been given so far, one a line.
std::string RecordedEvents()
{
    const auto path = cf::ExpandPathVariable(cf::TELEMETRY_FILE);
    if (!path)
        Fail("there is no data folder");

    std::string events;
    // A file that does not exist yet counts as empty rather than as an error.
    if (GetFileAttributesW(*path) != INVALID_FILE_ATTRIBUTES)
        Check(cf::ReadWholeFile(*path, events), "read " + ToUtf8(*path));
    return events;
}

void Run(CArguments& arguments)
{
    arguments.ExpectEnd();

    const size_t earlier = RecordedEvents().size();
    Check(CreateLibraryObject<ITelemetryWorker>(OBJID_TelemetryWorker)->Run(), "run the telemetry worker");

    // Relies on new events being appended: with 300 bytes before and 420 after, the last 120 are
    // printed.
    const std::string events = RecordedEvents().erase(0, earlier);
    if (events.empty())
        PrintLine("No clicks were waiting. A card stores its clicks when it closes.");
    else
        PrintLine(events.substr(0, events.find_last_not_of("\r\n") + 1));
}
} // namespace

const Command TELEMETRY_COMMAND{L"telemetry", "", "Turns the stored clicks into telemetry events and prints those",
                                Run};

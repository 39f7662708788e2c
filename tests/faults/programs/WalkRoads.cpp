// Walks every road through the installation in which it lies, and prints the outcomes and the objects that are left.

#include "tests/faults/roads/Roads.h"
#include "host/desktop/CrashReport.h"

int main()
{
    setvbuf(stdout, nullptr, _IONBF, 0);
    InstallCrashReport();

    const CStagedLibrary library;
    for (const Road road :
         {AskByPopup, PostNotification, ShowFileCard, ShowThreatCard, AskForHelp, QueryReputation, RunTelemetryWorker})
        printf("%s ", NameOf(road(library)));
    return WaitUntil([&] { return library.GetObjectCount() == 0; }) ? EXIT_SUCCESS : EXIT_FAILURE;
}

/*
 * Loads the job manager and reads from its status whether online services are enabled, which is
 * how LaunchHelp chooses its route.
 */
#include "appcard/services/JobManager.h"

#include "module/SuiteObjects.h"

HRESULT LoadJobManager(Ref<cf::IJobManager>& out)
{
    return CreateSuiteObject({SuiteFolder::Framework, JOB_MANAGER_FILE}, OBJID_JobManager, out);
}

bool AreOnlineServicesEnabled()
{
    Ref<cf::IJobManager> manager;
    CProperties status;
    // Failures are only traced; the status then stays without the flag.
    if (SUCCEEDED(TraceIfFailed(LoadJobManager(manager))) && manager)
        TraceIfFailed(manager->GetStatus(status.Put()));
    return status.Get(JOBSTATUS_SERVICESENABLED).value_or(true);
}

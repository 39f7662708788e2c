#pragma once

#include <cf/JobManager.h>

HRESULT LoadJobManager(Ref<cf::IJobManager>& out);

// True unless the job manager can be asked and says no.
bool AreOnlineServicesEnabled();

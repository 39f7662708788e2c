#pragma once

#include <cf/Properties.h>

inline constexpr const wchar_t* JOB_MANAGER_FILE = L"cfJobMgr.dll";
inline constexpr GUID OBJID_JobManager = "{94BA88EB-B1EC-4031-A960-79F67771AB68}"_guid;

// Whether the suite's online services, its help among them, may be used.
inline constexpr Property<bool> JOBSTATUS_SERVICESENABLED{19};

namespace cf
{
struct IJobManager : IObject
{
    static constexpr GUID ID = OBJID_JobManager;

    virtual HRESULT GetStatus(IKeyValueCollection** out) = 0;
};
} // namespace cf

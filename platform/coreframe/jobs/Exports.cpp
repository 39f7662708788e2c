#include <cf/JobManager.h>
#include <cf/ObjectTable.h>
#include <cf/Settings.h>

namespace
{
// Online services are enabled unless the setting "ServicesEnabled" of the key "JobManager" is 0.
class CJobManager final : public CCountedObject<cf::IJobManager>
{
public:
    HRESULT GetStatus(cf::IKeyValueCollection** out) override
    {
        return Guarded([&] {
            RETURN_HR_IF(E_POINTER, !out);
            const auto status = CProperties::Create();
            status.Set(JOBSTATUS_SERVICESENABLED, cf::ReadSharedDword(L"JobManager", L"ServicesEnabled") != 0u);
            status.CopyTo(out);
            return S_OK;
        });
    }
};

constexpr ObjectEntry OBJECTS[] = {
    {OBJID_JobManager, CreateCountedObject<CJobManager>},
};
} // namespace

EXPORT_OBJECT_TABLE(OBJECTS)

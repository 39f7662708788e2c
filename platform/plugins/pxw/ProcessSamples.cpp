/*
 * Serves the samples of single programs, the sampling interval, and the question whether a program
 * has samples at all. The sample source and the availability check share RequireSamples, so both
 * mean the same by "no samples". These objects start no thread and answer within the call, reading
 * through the functions of Samples.h.
 */
#include "Creators.h"
#include "Samples.h"

#include <cf/CountedObject.h>

namespace pxw
{
namespace
{
constexpr uint64_t SECONDS_PER_MINUTE = 60;

// Turns an empty window into HR_NOT_FOUND, so callers need not tell a file without samples from
// other failures by a count.
HRESULT RequireSamples(const CStringW& path, uint64_t seconds) noexcept
{
    size_t count = 0;
    RETURN_IF_FAILED_EXPECTED(CountProcessSamples(path, seconds, count));
    return count == 0 ? HR_NOT_FOUND : S_OK;
}

class CPerfSampleSource final : public CCountedObject<IPerfSampleSource>
{
public:
    // All samples arrive together, and the history source announces them: a second notice would scroll a graph twice.
    HRESULT RegisterCallback(IPerfCallback* callback) override { return callback ? S_OK : TraceIfFailed(E_POINTER); }

    HRESULT GetProcessItems(cf::IValueObject* path, cf::IObjectList** out) override
    {
        constexpr uint64_t RECENT = PERF_RECENT_MINUTES * SECONDS_PER_MINUTE;

        RETURN_HR_IF(E_POINTER, !path || !out);
        *out = nullptr;
        return Guarded([&] {
            const CStringW file = path->GetText();
            // Checked up front because the item reads its samples only when its values are asked
            // for. Without this, a program with no samples would get a list whose item is empty.
            RETURN_IF_FAILED_EXPECTED(RequireSamples(file, RECENT));
            ListOfItem(PERFKIND_PROCESS, PERFTYPE_LIVE, std::bind_front(ReadProcessSamples, file, RECENT)).CopyTo(out);
            return S_OK;
        });
    }
};

class CPerfSettings final : public CCountedObject<IPerfSettings>
{
public:
    HRESULT Open() override
    {
        Samples samples;
        // Zero seconds select no samples, so this reads just the interval.
        RETURN_IF_FAILED(ReadSystemSamples(0, samples));
        m_nInterval = samples.interval;
        return S_OK;
    }

    HRESULT GetValue(DWORD id, DWORD* out) override
    {
        RETURN_HR_IF(E_POINTER, !out);
        // Open must have succeeded before. This is tested ahead of the id, so an unknown id also
        // gives E_UNEXPECTED until then.
        RETURN_HR_IF(E_UNEXPECTED, !m_nInterval);
        RETURN_HR_IF(HR_NOT_FOUND, id != PERFSETTING_INTERVAL);
        *out = *m_nInterval;
        return S_OK;
    }

private:
    std::optional<DWORD> m_nInterval;
};

// Check answers at once, so the callback is never needed.
class CPerfAvailability final : public CCountedObject<IPerfAvailability>
{
public:
    HRESULT Init(IPerfCallback*, DWORD minutes) override
    {
        // The constant is 64 bits wide, so no number of minutes can overflow. Ten minutes give 600
        // seconds.
        m_nSeconds = minutes * SECONDS_PER_MINUTE;
        return S_OK;
    }

    HRESULT Uninit() override
    {
        // A window of zero seconds holds no samples, so Check cannot succeed until Init sets
        // another.
        m_nSeconds = 0;
        m_sPath.Empty();
        return S_OK;
    }

    HRESULT Check(DWORD measure) override
    {
        // Other measures are turned down without reading anything.
        return measure == PERFMEASURE_CPU ? RequireSamples(m_sPath, m_nSeconds) : HR_NOT_FOUND;
    }

    HRESULT SetSource(IReputationResult* source, DWORD) override
    {
        RETURN_HR_IF(E_POINTER, !source);
        return Guarded([&] {
            m_sPath = ReadText(*source, Fact::Path).value_or(L"");
            return S_OK;
        });
    }

private:
    uint64_t m_nSeconds = 0;
    CStringW m_sPath;
};
} // namespace

OBJRESULT CreatePerfSampleSource(const GUID& iid, void** out, cf::IModuleLifetime* manager)
{
    return CreateCountedObject<CPerfSampleSource>(iid, out, manager);
}

OBJRESULT CreatePerfSettings(const GUID& iid, void** out, cf::IModuleLifetime* manager)
{
    return CreateCountedObject<CPerfSettings>(iid, out, manager);
}

OBJRESULT CreatePerfAvailability(const GUID& iid, void** out, cf::IModuleLifetime* manager)
{
    return CreateCountedObject<CPerfAvailability>(iid, out, manager);
}
} // namespace pxw

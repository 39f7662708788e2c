/*
 * Reads usage samples, system-wide or of one program, from the reputation data and wraps them as
 * items that load their values on demand. Series are stored oldest first, one value per interval,
 * so a window in seconds becomes a count taken from the end. The interval is stated once, for the
 * system, and must be in `samples` before a series is cut, which is why reading a program's
 * samples starts with the system's.
 */
#include "Samples.h"

#include <cf/CountedObject.h>

namespace pxw
{
namespace
{
constexpr DWORD DEFAULT_INTERVAL = 15;

// With 600 seconds and a step of 15 this takes the last 40 samples, or all 25 if there are no
// more. A started step does not count: 50 seconds give 3. The step must not be zero, and the span
// points into `owner`, which has to outlive it.
std::span<const Json> Newest(const Json& owner, uint64_t seconds, DWORD step)
{
    const std::span all = ArrayAt(owner, "samples");
    return all.last(std::min<uint64_t>(all.size(), seconds / step));
}

void TakeNewest(const Json& owner, uint64_t seconds, Samples& samples)
{
    samples.values.clear();
    for (const Json& value : Newest(owner, seconds, samples.Step()))
        samples.values.push_back(ToNumber<BYTE>(value));
}

// The file's record, and the interval of every series in `samples`.
HRESULT LookUpSampledFile(const CStringW& path, KnownFile& file, Samples& samples)
{
    // Zero seconds fill in the interval and leave the values empty.
    RETURN_IF_FAILED(ReadSystemSamples(0, samples));
    return LookUpFile({.path = path}, file);
}

class CPerfDataItem final : public CCountedObject<IPerfDataItem>
{
public:
    CPerfDataItem(DWORD kind, DWORD type, std::function<HRESULT(Samples&)> read) noexcept
        : m_nKind(kind), m_nType(type), m_read(std::move(read))
    {
    }

    HRESULT GetKind(DWORD* out) override { return HandOut(m_nKind, out); }
    HRESULT GetType(DWORD* out) override { return HandOut(m_nType, out); }

    // Reads afresh on each call, so an item that a caller keeps also delivers samples that arrived
    // later.
    HRESULT GetValues(cf::IBufferValue** values, uint64_t* count) override
    {
        RETURN_HR_IF(E_POINTER, !values || !count);
        return Guarded([&] {
            Samples samples;
            RETURN_IF_FAILED(m_read(samples));
            // Where there are no samples there is no buffer.
            *values = nullptr;
            if (!samples.values.empty())
                cf::CreateBufferValue(samples.values).CopyTo(values);
            *count = samples.values.size();
            return S_OK;
        });
    }

private:
    static HRESULT HandOut(DWORD value, DWORD* out) noexcept
    {
        RETURN_HR_IF(E_POINTER, !out);
        *out = value;
        return S_OK;
    }

    const DWORD m_nKind;
    const DWORD m_nType;
    const std::function<HRESULT(Samples&)> m_read;
};
} // namespace

DWORD Samples::Step() const noexcept
{
    // An interval of zero would divide by zero in Newest, so it counts as the default.
    return interval != 0 ? interval : DEFAULT_INTERVAL;
}

HRESULT ReadSystemSamples(uint64_t seconds, Samples& samples) noexcept
{
    return ReadingJson([&] {
        Json data;
        RETURN_IF_FAILED(LoadDataFile(REPUTATION_FILE, data));
        const Json& system = ObjectAt(data, "performance");
        // Has to precede TakeNewest, which uses the interval through Step.
        samples.interval = system.contains("interval") ? ToNumber<DWORD>(system["interval"]) : DEFAULT_INTERVAL;
        TakeNewest(system, seconds, samples);
        return S_OK;
    });
}

HRESULT ReadProcessSamples(const CStringW& path, uint64_t seconds, Samples& samples) noexcept
{
    return ReadingJson([&] {
        KnownFile file;
        RETURN_IF_FAILED_EXPECTED(LookUpSampledFile(path, file, samples));
        TakeNewest(file.record, seconds, samples);
        return S_OK;
    });
}

HRESULT CountProcessSamples(const CStringW& path, uint64_t seconds, size_t& count) noexcept
{
    return ReadingJson([&] {
        KnownFile file;
        Samples samples;
        RETURN_IF_FAILED_EXPECTED(LookUpSampledFile(path, file, samples));
        // Counts without converting the values, so one that is not a number shows up only when the
        // samples are read.
        count = Newest(file.record, seconds, samples.Step()).size();
        return S_OK;
    });
}

Ref<cf::IObjectList> ListOfItem(DWORD kind, DWORD type, std::function<HRESULT(Samples&)> read)
{
    const Ref<cf::IObjectList> list = cf::CreateObjectList();
    // The return type has no room for an error code, so a failed append throws, and callers run
    // this under Guarded.
    if (!list->Append(MakeObject<CPerfDataItem>(kind, type, std::move(read)).Get()))
        throw std::bad_alloc();
    return list;
}
} // namespace pxw

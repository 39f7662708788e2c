#include <cf/ObjectTable.h>
#include <cf/Sync.h>
#include <kvelt/RealtimeProtection.h>

#include <set>

namespace
{
// There is no scanner to hold back here, so this only keeps each thread's brackets honest.
class CRealtimeProtection final : public CCountedObject<IRealtimeProtection>
{
public:
    void FinalRelease() override
    {
        if (!m_threadsInCheck.empty())
            TraceError(L"%Iu file checks were never left", m_threadsInCheck.size());
    }

    HRESULT EnterFileCheck() override
    {
        const cf::CSyncLock lock(m_lock);
        return Guarded([&] { return m_threadsInCheck.insert(GetCurrentThreadId()), S_OK; });
    }

    HRESULT LeaveFileCheck() override
    {
        const cf::CSyncLock lock(m_lock);
        RETURN_HR_IF(E_UNEXPECTED, !m_threadsInCheck.extract(GetCurrentThreadId()));
        return S_OK;
    }

private:
    cf::CCriticalSection m_lock;
    std::multiset<DWORD> m_threadsInCheck;
};

constexpr ObjectEntry OBJECTS[] = {
    {IRealtimeProtection::ID, CreateCountedObject<CRealtimeProtection>},
};
} // namespace

EXPORT_OBJECT_TABLE(OBJECTS)

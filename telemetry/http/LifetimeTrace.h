#pragma once

#include <cf/Trace.h>

#include <atomic>

// As a member, traces each birth and end of an `Owner` under `Owner::TRACE_NAME`, with the number of them alive.
template <class Owner>
class CLifetimeTrace
{
public:
    CLifetimeTrace() noexcept { TraceVerbose(L"%s %p constructed, %u alive", Owner::TRACE_NAME, this, ++s_nAlive); }
    ~CLifetimeTrace() { TraceVerbose(L"%s %p destroyed, %u alive", Owner::TRACE_NAME, this, --s_nAlive); }

    CLifetimeTrace(const CLifetimeTrace&) = delete;
    CLifetimeTrace& operator=(const CLifetimeTrace&) = delete;

private:
    static inline std::atomic<unsigned> s_nAlive;
};

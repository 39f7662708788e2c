#include "FailingAllocator.h"

#include <exception>
#include <new>

namespace
{
Allocations g_allocations;

// Each module has a runtime of its own, and this one counts an exception as uncaught until it catches it itself.
class CInjectedFailure final : public std::bad_alloc
{
public:
    ~CInjectedFailure() override { g_allocations.hasEscaped = std::uncaught_exceptions() > m_nUncaughtBefore; }

private:
    int m_nUncaughtBefore = std::uncaught_exceptions();
};
} // namespace

// The linker sends every call of operator new here, and leaves the real one under the other name.
extern "C" void* __real__Znwy(size_t size);

extern "C" void* __wrap__Znwy(size_t size)
{
    if (++g_allocations.count == g_allocations.failing)
        throw CInjectedFailure();
    return __real__Znwy(size);
}

extern "C" __declspec(dllexport) Allocations* GetAllocations()
{
    return &g_allocations;
}

#include "FailingAllocations.h"

#include <atomic>
#include <cstdint>
#include <new>

namespace
{
std::atomic<size_t> g_nFailingSize = SIZE_MAX;
} // namespace

// The linker sends this program's calls of operator new here, and leaves the real one under the other name.
extern "C" void* __real__Znwy(size_t size);

extern "C" void* __wrap__Znwy(size_t size)
{
    if (size >= g_nFailingSize)
        throw std::bad_alloc();
    return __real__Znwy(size);
}

CFailingAllocations::CFailingAllocations(size_t fromSize) noexcept
{
    g_nFailingSize = fromSize;
}

CFailingAllocations::~CFailingAllocations()
{
    g_nFailingSize = SIZE_MAX;
}

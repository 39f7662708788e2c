#pragma once

#include <atomic>

// Counts the allocations of the library's own code, on all threads. Its export "GetAllocations" hands this out.
struct Allocations
{
    std::atomic<int> count;
    std::atomic<int> failing;     // which one, from 1
    std::atomic<bool> hasEscaped; // another module has caught the exception
};

using GetAllocationsFunction = Allocations* (*)();

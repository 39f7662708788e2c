#pragma once

#include <cstddef>

// While one lives, this program's allocations of at least that many bytes fail, as when memory has run out. A
// program that uses it links with tocsin_failing_allocations.
class CFailingAllocations
{
public:
    explicit CFailingAllocations(size_t fromSize = 0) noexcept;
    ~CFailingAllocations();

    CFailingAllocations(const CFailingAllocations&) = delete;
    CFailingAllocations& operator=(const CFailingAllocations&) = delete;
};

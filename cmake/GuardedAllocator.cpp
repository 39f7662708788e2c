// The "guarded" preset links this into every library and program. Each block ends where an inaccessible page
// begins, and a freed block's addresses stay inaccessible for a long time, so an overflow, a use after free and a
// double free all fault at once.
#include <windows.h>

#include <atomic>
#include <cstdint>
#include <new>

namespace
{
constexpr size_t PAGE_SIZE = 4096;
constexpr size_t ALIGNMENT = __STDCPP_DEFAULT_NEW_ALIGNMENT__;
constexpr size_t QUARANTINED_BLOCKS = 4096;

// Windows places each reservation on a boundary of 64 KB. A block takes the whole of its reservation, so that the
// inaccessible pages of neighbouring blocks make one mapping for Linux, which allows a process some 65,000.
constexpr size_t RESERVATION_UNIT = 64 * 1024;

// Each live guarded block costs the process two mappings. Beyond this many in one module, the ordinary heap serves.
constexpr size_t MAX_GUARDED_BLOCKS = 4096;

struct alignas(ALIGNMENT) Header
{
    void* pages; // null for a block of the heap
};

std::atomic<size_t> g_nGuardedBlocks;
std::atomic<size_t> g_nFreedBlocks;
std::atomic<void*> g_quarantine[QUARANTINED_BLOCKS];
std::atomic<bool> g_bUnloading;

// The quarantine would outlive a library that is unloaded, and a process that loads one again and again would run out
// of mappings. At unload it is emptied, and what is freed after that is released at once.
struct CQuarantineRelease
{
    ~CQuarantineRelease()
    {
        g_bUnloading = true;
        for (std::atomic<void*>& slot : g_quarantine)
            if (void* pages = slot.exchange(nullptr))
                VirtualFree(pages, 0, MEM_RELEASE);
    }
} g_quarantineRelease;

constexpr size_t RoundUp(size_t size, size_t unit) noexcept
{
    return (size + unit - 1) / unit * unit;
}

Header* AllocateGuarded(size_t size) noexcept
{
    const size_t usable = RoundUp(size, PAGE_SIZE);
    const size_t reserved = RoundUp(usable + PAGE_SIZE, RESERVATION_UNIT);
    auto* pages = static_cast<BYTE*>(VirtualAlloc(nullptr, reserved, MEM_RESERVE, PAGE_NOACCESS));
    if (!pages)
        return nullptr;

    BYTE* guard = pages + reserved - PAGE_SIZE;
    if (!VirtualAlloc(guard - usable, usable, MEM_COMMIT, PAGE_READWRITE))
    {
        VirtualFree(pages, 0, MEM_RELEASE);
        return nullptr;
    }
    ++g_nGuardedBlocks;
    return new (guard - size) Header{pages};
}

Header* AllocateFromHeap(size_t size) noexcept
{
    void* block = HeapAlloc(GetProcessHeap(), 0, size);
    return block ? new (block) Header{} : nullptr;
}
} // namespace

void* operator new(size_t size)
{
    const size_t total = sizeof(Header) + RoundUp(size, ALIGNMENT);
    if (size > PTRDIFF_MAX)
        throw std::bad_alloc();

    Header* header = g_nGuardedBlocks < MAX_GUARDED_BLOCKS ? AllocateGuarded(total) : AllocateFromHeap(total);
    if (!header)
        throw std::bad_alloc();
    return header + 1;
}

void operator delete(void* block) noexcept
{
    if (!block)
        return;

    Header* header = static_cast<Header*>(block) - 1;
    void* pages = header->pages;
    if (!pages)
    {
        HeapFree(GetProcessHeap(), 0, header);
        return;
    }

    --g_nGuardedBlocks;
    if (g_bUnloading)
    {
        VirtualFree(pages, 0, MEM_RELEASE);
        return;
    }
    VirtualFree(pages, 0, MEM_DECOMMIT);
    if (void* oldest = g_quarantine[g_nFreedBlocks++ % QUARANTINED_BLOCKS].exchange(pages))
        VirtualFree(oldest, 0, MEM_RELEASE);
}

void operator delete(void* block, size_t) noexcept
{
    operator delete(block);
}

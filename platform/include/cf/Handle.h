#pragma once

#include <windows.h>

#include <utility>

// Owns a handle that `CLOSE` gives back. Null and INVALID_HANDLE_VALUE both mean "none".
template <class Handle, auto CLOSE>
class Unique
{
public:
    Unique() noexcept = default;
    explicit Unique(Handle handle) noexcept : m_handle(IsInvalid(handle) ? Handle{} : handle) {}
    Unique(Unique&& other) noexcept : m_handle(other.Detach()) {}
    ~Unique() { Reset(); }

    Unique& operator=(Unique&& other) noexcept
    {
        Reset(other.Detach());
        return *this;
    }

    void Reset(Handle handle = {}) noexcept
    {
        if (const Handle old = std::exchange(m_handle, IsInvalid(handle) ? Handle{} : handle))
            CLOSE(old);
    }

    [[nodiscard]] Handle Detach() noexcept { return std::exchange(m_handle, Handle{}); }

    Handle Get() const noexcept { return m_handle; }
    explicit operator bool() const noexcept { return m_handle != Handle{}; }

    // For out parameters: what was held is closed first.
    Handle* Put() noexcept
    {
        Reset();
        return &m_handle;
    }

private:
    static bool IsInvalid(Handle handle) noexcept
    {
        return reinterpret_cast<const void*>(handle) == INVALID_HANDLE_VALUE;
    }

    Handle m_handle{};
};

// The address of an imported function is no constant, so each closer is wrapped.
namespace closers
{
inline void Handle(HANDLE handle) noexcept
{
    CloseHandle(handle);
}
inline void Module(HMODULE module) noexcept
{
    FreeLibrary(module);
}
inline void RegistryKey(HKEY key) noexcept
{
    RegCloseKey(key);
}
inline void Find(HANDLE search) noexcept
{
    FindClose(search);
}
inline void Local(void* memory) noexcept
{
    LocalFree(memory);
}
} // namespace closers

using UniqueHandle = Unique<HANDLE, closers::Handle>;
using UniqueModule = Unique<HMODULE, closers::Module>;
using UniqueRegistryKey = Unique<HKEY, closers::RegistryKey>;
using UniqueFind = Unique<HANDLE, closers::Find>;
template <class Pointer>
using UniqueLocal = Unique<Pointer, closers::Local>;

extern "C" IMAGE_DOS_HEADER __ImageBase;

// The library or program that this code is linked into.
inline HMODULE ThisModule() noexcept
{
    return reinterpret_cast<HMODULE>(&__ImageBase);
}

#pragma once

#include <windows.h>

#include <functional>
#include <mutex>
#include <vector>

namespace ATL
{
// The modules in which this library or program looks for resources: the list in its order, then the current one.
class CAtlBaseModule
{
public:
    CAtlBaseModule() noexcept;

    void AddResourceInstance(HMODULE module);
    void RemoveResourceInstance(HMODULE module) noexcept;
    void SetResourceInstance(HMODULE module) noexcept;

    // Null past the end.
    HMODULE GetHInstanceAt(size_t index) const noexcept;

    // The first module that passes the test, or null. No module leaves the list while it is being tested.
    HMODULE FindInstance(const std::function<bool(HMODULE)>& test) const;

private:
    mutable std::mutex m_lock;
    std::vector<HMODULE> m_instances;
    HMODULE m_hCurrent;
};

extern CAtlBaseModule _AtlBaseModule;
} // namespace ATL

using ATL::_AtlBaseModule;

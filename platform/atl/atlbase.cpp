#include "atlbase.h"

#include <algorithm>

extern "C" IMAGE_DOS_HEADER __ImageBase;

namespace ATL
{
// Made before, and destroyed after, every global that may look for a resource.
[[gnu::init_priority(101)]] CAtlBaseModule _AtlBaseModule;

CAtlBaseModule::CAtlBaseModule() noexcept : m_hCurrent(reinterpret_cast<HMODULE>(&__ImageBase)) {}

void CAtlBaseModule::AddResourceInstance(HMODULE module)
{
    const std::scoped_lock lock(m_lock);
    m_instances.push_back(module);
}

void CAtlBaseModule::RemoveResourceInstance(HMODULE module) noexcept
{
    const std::scoped_lock lock(m_lock);
    if (const auto last = std::find(m_instances.rbegin(), m_instances.rend(), module); last != m_instances.rend())
        m_instances.erase(std::prev(last.base()));
}

void CAtlBaseModule::SetResourceInstance(HMODULE module) noexcept
{
    const std::scoped_lock lock(m_lock);
    m_hCurrent = module;
}

HMODULE CAtlBaseModule::GetHInstanceAt(size_t index) const noexcept
{
    const std::scoped_lock lock(m_lock);
    if (index == m_instances.size())
        return m_hCurrent;
    return index < m_instances.size() ? m_instances[index] : nullptr;
}

HMODULE CAtlBaseModule::FindInstance(const std::function<bool(HMODULE)>& test) const
{
    const std::scoped_lock lock(m_lock);
    if (const auto found = std::ranges::find_if(m_instances, test); found != m_instances.end())
        return *found;
    return test(m_hCurrent) ? m_hCurrent : nullptr;
}
} // namespace ATL

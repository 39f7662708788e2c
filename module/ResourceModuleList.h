#pragma once

#include <cf/Sync.h>
#include <crv/HtmlResources.h>

#include <map>
#include <optional>
#include <variant>

// A resource's number or its name.
using ResourceName = std::variant<DWORD, CStringW>;

// The images and pages that an alert's caller supplies from modules of its own, under the keys of the properties
// that supplied them. Safe on any thread.
class CResourceModuleList
{
public:
    // A later entry replaces an earlier one of its key; a failure changes nothing.
    HRESULT AddModule(HMODULE module, const ResourceName& name, uint64_t key) noexcept;
    HRESULT AddFile(const wchar_t* path, const ResourceName& name, uint64_t key) noexcept;

    // The name by which a page asks for the entry; empty when there is none.
    CStringW MakeDynamicResourceName(uint64_t key) const;

    // Has the loader load the entry of such a name. E_NOTIMPL for any other name, E_FAIL for an unknown key.
    HRESULT ResolveDynamicResource(const wchar_t* name, IHtmlResourceLoader& loader) const noexcept;

private:
    struct Entry
    {
        CStringW path;
        ResourceName name;
    };

    std::optional<Entry> Find(uint64_t key) const;

    cf::CCriticalSection m_lock;
    std::map<uint64_t, Entry> m_entries;
};

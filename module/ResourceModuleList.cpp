#include "module/ResourceModuleList.h"

#include <cf/Guard.h>
#include <cf/Paths.h>
#include <cf/Text.h>

namespace
{
constexpr std::wstring_view DYNAMIC_PREFIX = L"CRV_ALERT_DYN_RES_";

const wchar_t* AsResourceArgument(const ResourceName& name)
{
    const auto* id = std::get_if<DWORD>(&name);
    return id ? MAKEINTRESOURCEW(*id) : std::get<CStringW>(name).GetString();
}
} // namespace

HRESULT CResourceModuleList::AddModule(HMODULE module, const ResourceName& name, uint64_t key) noexcept
{
    RETURN_HR_IF(E_INVALIDARG, !module || module == INVALID_HANDLE_VALUE);
    return Guarded([&] {
        const auto path = cf::GetModulePath(module);
        RETURN_HR_IF(E_FAIL, !path);
        return AddFile(*path, name, key);
    });
}

HRESULT CResourceModuleList::AddFile(const wchar_t* path, const ResourceName& name, uint64_t key) noexcept
{
    RETURN_HR_IF(E_INVALIDARG, !path);
    RETURN_HR_IF(HR_FILE_NOT_FOUND, GetFileAttributesW(path) == INVALID_FILE_ATTRIBUTES);
    return Guarded([&] {
        const cf::CSyncLock lock(m_lock);
        m_entries.insert_or_assign(key, Entry{path, name});
        return S_OK;
    });
}

CStringW CResourceModuleList::MakeDynamicResourceName(uint64_t key) const
{
    return Find(key) ? Formatted(L"%s%I64u", DYNAMIC_PREFIX.data(), key) : CStringW();
}

HRESULT CResourceModuleList::ResolveDynamicResource(const wchar_t* name, IHtmlResourceLoader& loader) const noexcept
{
    RETURN_HR_IF_EXPECTED(E_NOTIMPL, !name || _wcsnicmp(name, DYNAMIC_PREFIX.data(), DYNAMIC_PREFIX.size()) != 0);
    return Guarded([&] {
        const auto entry = Find(wcstoull(name + DYNAMIC_PREFIX.size(), nullptr, 10));
        RETURN_HR_IF(E_FAIL, !entry);

        const auto language = cf::GetResourceFileLanguage(entry->path);
        if (!language)
            TraceWarning(L"The language of %s is not known", entry->path);
        return TraceIfFailed(loader.LoadFromFile(entry->path, AsResourceArgument(entry->name), RT_HTML,
                                                 language.value_or(LANG_NEUTRAL)));
    });
}

std::optional<CResourceModuleList::Entry> CResourceModuleList::Find(uint64_t key) const
{
    const cf::CSyncLock lock(m_lock);
    const auto entry = m_entries.find(key);
    return entry == m_entries.end() ? std::nullopt : std::optional(entry->second);
}

#include "module/WindowRegistration.h"

#include "module/Desktop.h"
#include "module/ModuleLoader.h"

#include <cf/Text.h>

namespace
{
// The store, and the library that was loaded for it alone, which must outlive every object of the store.
class CSettingsStore
{
public:
    OBJRESULT Open(SettingsLibrary library) noexcept
    {
        if (library == SettingsLibrary::Shared)
            return CreateSettingsManager(m_spManager);
        return m_library.emplace(LIBRARY_SETTINGS).CreateObjectFromModule(cf::OBJID_SettingsManager, m_spManager);
    }

    cf::ISettingsManager* operator->() const noexcept { return m_spManager.Get(); }
    cf::ISettingsManager& operator*() const noexcept { return *m_spManager; }

private:
    std::optional<CTrustedModuleLoader> m_library;
    Ref<cf::ISettingsManager> m_spManager;
};

std::optional<HWND> ReadWindow(cf::ISettingsKey& key, const wchar_t* valueName)
{
    const std::optional<DWORD> handle = cf::ReadDword(key, valueName);
    return handle ? std::optional(WindowFromLowBits(*handle)) : std::nullopt;
}
} // namespace

HWND WindowFromLowBits(DWORD lowBits) noexcept
{
    return static_cast<HWND>(LongToHandle(static_cast<LONG>(lowBits)));
}

HWND OptionWindow(HWND stored) noexcept
{
    const HWND window = WindowFromLowBits(HandleToULong(stored));
    return IsWindow(window) ? window : nullptr;
}

CWindowRegistration::CWindowRegistration(const CStringW& subkey, CStringW valueName, SettingsLibrary library)
    : m_sPath(Formatted(L"%s\\%s", cf::VOLATILE_DATA, subkey)), m_sValueName(std::move(valueName)), m_eLibrary(library)
{
}

HWND CWindowRegistration::Find() const noexcept
{
    const HWND window = Read().value_or(nullptr);
    return IsWindow(window) ? window : nullptr;
}

std::optional<HWND> CWindowRegistration::Read() const noexcept
{
    HWND window = nullptr;
    return SUCCEEDED(Lookup(window)) ? std::optional(window) : std::nullopt;
}

// No key or no value is no registration; anything else that keeps the value from being read is traced.
OBJRESULT CWindowRegistration::Lookup(HWND& window) const noexcept
{
    CSettingsStore settings;
    RETURN_IF_FAILED(settings.Open(m_eLibrary));

    Ref<cf::ISettingsKey> key;
    const OBJRESULT opened = OpenSettingsKey(*settings, m_sPath, key);
    RETURN_HR_IF_EXPECTED(opened, opened == CFERR_NOT_FOUND);
    RETURN_IF_FAILED(opened);

    DWORD handle = 0;
    const OBJRESULT read = key->GetDword(m_sValueName, &handle);
    RETURN_HR_IF_EXPECTED(read, read == CFERR_NOT_FOUND);
    RETURN_IF_FAILED(read);
    window = WindowFromLowBits(handle);
    return S_OK;
}

HRESULT CWindowRegistration::Register(HWND window) const noexcept
{
    CSettingsStore settings;
    RETURN_IF_FAILED(settings.Open(m_eLibrary));

    Ref<cf::ISettingsKey> key;
    RETURN_IF_FAILED(CreateSettingsKey(*settings, m_sPath, key));
    RETURN_IF_FAILED(key->SetDword(m_sValueName, HandleToULong(window)));
    RETURN_IF_FAILED(settings->SaveKey(key.Get()));
    return S_OK;
}

HRESULT CWindowRegistration::Unregister(HWND window) const noexcept
{
    CSettingsStore settings;
    RETURN_IF_FAILED(settings.Open(m_eLibrary));

    Ref<cf::ISettingsKey> key;
    const OBJRESULT opened = OpenSettingsKey(*settings, m_sPath, key);
    RETURN_HR_IF_EXPECTED(S_FALSE, opened == CFERR_NOT_FOUND);
    RETURN_IF_FAILED(opened);

    const std::optional<HWND> registered = ReadWindow(*key, m_sValueName);
    // The caller's handle may have been widened with zeros rather than with its sign.
    if (!registered || (HandleToULong(*registered) != HandleToULong(window) && IsWindow(*registered)))
        return S_FALSE;

    RETURN_IF_FAILED(key->DeleteValue(m_sValueName));
    RETURN_IF_FAILED(settings->SaveKey(key.Get()));
    RETURN_IF_FAILED(settings->DeleteKeyIfEmpty(m_sPath));
    return S_OK;
}

void RevealWindow(HWND window) noexcept
{
    if (IsIconic(window))
        ShowWindowAsync(window, SW_RESTORE);
    else
        BringWindowToFront(window);
}

#include "alerts/toast/LibrarySettings.h"

#include "module/SuiteObjects.h"

namespace
{
constexpr const wchar_t* LIBRARY_KEY = L"QDX\\uiTocsin";

struct Setting
{
    const wchar_t* name;
    DWORD CLibrarySettings::* value;
};

constexpr Setting SETTINGS[] = {
    {L"ImmersiveModeNotificationInterval", &CLibrarySettings::immersiveInterval},
};
} // namespace

HRESULT CLibrarySettings::Load() noexcept
{
    Ref<cf::ISettingsManager> manager;
    Ref<cf::ISettingsKey> key;
    RETURN_HR_IF(E_POINTER, FAILED(CreateSettingsManager(manager)) || !manager);
    RETURN_HR_IF(E_POINTER, FAILED(manager->CreateKey(LIBRARY_KEY, &key)) || !key);

    return Guarded([&] {
        for (const auto& [name, value] : SETTINGS)
        {
            this->*value = cf::ReadDword(*key, name).value_or(CLibrarySettings().*value);
            TraceVerbose(L"%s is %lu", name, this->*value);
        }
        return S_OK;
    });
}

#include <cf/Settings.h>

namespace cf
{
std::optional<DWORD> ReadDword(ISettingsKey& key, const wchar_t* name)
{
    DWORD value = 0;
    return SUCCEEDED(key.GetDword(name, &value)) ? std::optional(value) : std::nullopt;
}

std::optional<uint64_t> ReadQword(ISettingsKey& key, const wchar_t* name)
{
    uint64_t value = 0;
    return SUCCEEDED(key.GetQword(name, &value)) ? std::optional(value) : std::nullopt;
}

OBJRESULT ReadString(ISettingsKey& key, const wchar_t* name, CStringW& out)
{
    CStringW text;
    OBJRESULT result = CFERR_BUFFER_TOO_SMALL;
    for (DWORD size = MAX_PATH; result == CFERR_BUFFER_TOO_SMALL;)
    {
        wchar_t* buffer = text.GetBuffer(static_cast<int>(size));
        result = key.GetString(name, buffer, &size);
    }
    text.ReleaseBuffer();
    if (SUCCEEDED(result))
        out = std::move(text);
    return result;
}

std::optional<CStringW> ReadString(ISettingsKey& key, const wchar_t* name)
{
    CStringW text;
    return SUCCEEDED(ReadString(key, name, text)) ? std::optional(text) : std::nullopt;
}

std::optional<DWORD> ReadSharedDword(const wchar_t* path, const wchar_t* name)
{
    Ref<ISettingsManager> settings;
    Ref<ISettingsKey> key;
    if (FAILED(CreateObject(OBJID_SettingsManager, settings)) || FAILED(settings->OpenKey(path, &key)))
        return std::nullopt;
    return ReadDword(*key, name);
}

std::vector<CStringW> ValueNames(ISettingsKey& key)
{
    Ref<ISettingsValueList> values;
    key.EnumerateValues(&values);

    std::vector<CStringW> names;
    Ref<IValueObject> name;
    ValueType type{};
    for (DWORD index = 0; values && index < values->GetCount() && SUCCEEDED(values->GetAt(index, &name, &type));
         ++index)
        names.emplace_back(name->GetText());
    return names;
}

std::vector<CStringW> SubkeyNames(ISettingsKey& key)
{
    Ref<IObjectList> subkeys;
    key.EnumerateSubkeys(&subkeys);

    std::vector<CStringW> names;
    for (const auto& name : ItemsOf<IValueObject>(subkeys.Get()))
        names.emplace_back(name->GetText());
    return names;
}
} // namespace cf

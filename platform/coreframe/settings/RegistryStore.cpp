#include "RegistryStore.h"

#include <cf/CfLib.h>
#include <cf/Guard.h>
#include <cf/Paths.h>

#include <cstring>

namespace cf::settings
{
namespace
{
constexpr DWORD MAX_REGISTRY_NAME = 16384;

OBJRESULT Checked(LSTATUS status) noexcept
{
    return FromWin32(static_cast<DWORD>(status));
}

bool IsVolatile(const CStringW& path)
{
    int position = 0;
    return path.Tokenize(L"\\", position).CompareNoCase(VOLATILE_DATA) == 0;
}

template <class Number>
Value DecodeNumber(const Bytes& data)
{
    Number number = 0;
    if (data.size() != sizeof(number))
        return {};
    std::memcpy(&number, data.data(), sizeof(number));
    return number;
}

Value Decode(DWORD type, const Bytes& data)
{
    if (type == REG_DWORD)
        return DecodeNumber<DWORD>(data);
    if (type == REG_QWORD)
        return DecodeNumber<uint64_t>(data);
    if (type != REG_SZ)
        return {};

    const auto* text = reinterpret_cast<const wchar_t*>(data.data());
    return CStringW(std::wstring_view(text, data.empty() ? 0 : wcsnlen(text, data.size() / sizeof(wchar_t))));
}

OBJRESULT ReadValue(HKEY key, const wchar_t* name, Value& value)
{
    Bytes data;
    DWORD type = REG_NONE;
    DWORD size = MAX_PATH;
    LSTATUS status = ERROR_MORE_DATA;
    while (status == ERROR_MORE_DATA)
    {
        data.resize(size);
        status = RegQueryValueExW(key, name, nullptr, &type, data.data(), &size);
    }
    RETURN_IF_FAILED_EXPECTED(Checked(status));

    data.resize(size);
    value = Decode(type, data);
    return OBJ_OK;
}

OBJRESULT WriteValue(HKEY key, const wchar_t* name, const std::optional<Value>& value)
{
    const auto set = [&](DWORD type, const void* data, size_t size) {
        return Checked(RegSetValueExW(key, name, 0, type, static_cast<const BYTE*>(data), static_cast<DWORD>(size)));
    };

    if (!value)
    {
        const OBJRESULT result = Checked(RegDeleteValueW(key, name));
        return result == CFERR_NOT_FOUND ? OBJ_OK : result;
    }
    if (const auto* number = std::get_if<DWORD>(&*value))
        return set(REG_DWORD, number, sizeof(*number));
    if (const auto* number = std::get_if<uint64_t>(&*value))
        return set(REG_QWORD, number, sizeof(*number));
    const auto& text = std::get<CStringW>(*value);
    return set(REG_SZ, text.GetString(), (text.View().size() + 1) * sizeof(wchar_t));
}

// `enumerate` is RegEnumKeyExW or RegEnumValueW, whose first four parameters agree.
template <class Enumerate>
OBJRESULT ListNames(HKEY key, Enumerate enumerate, std::vector<CStringW>& names)
{
    std::wstring name(MAX_REGISTRY_NAME, L'\0');
    for (DWORD index = 0;; ++index)
    {
        DWORD length = MAX_REGISTRY_NAME;
        const LSTATUS status = enumerate(key, index, name.data(), &length, nullptr, nullptr, nullptr, nullptr);
        if (status != ERROR_SUCCESS)
            return status == ERROR_NO_MORE_ITEMS ? OBJ_OK : Checked(status);
        names.emplace_back(name.substr(0, length));
    }
}
} // namespace

CRegistryStore::CRegistryStore() : CStore(L"Local\\Corvan.Settings")
{
    const auto root = Ref<IValueObject>::Adopt(CfGetSettingsRoot(&m_nViewFlag));
    if (!root)
        throw std::bad_alloc();
    m_sRoot = root->GetText();
}

OBJRESULT CRegistryStore::Open(const CStringW& path, REGSAM access, UniqueRegistryKey& key) const
{
    return Checked(RegOpenKeyExW(HKEY_CURRENT_USER, JoinPath(m_sRoot, path), 0, access | m_nViewFlag, key.Put()));
}

OBJRESULT CRegistryStore::Create(const CStringW& path, UniqueRegistryKey& key) const
{
    const auto create = [&](const CStringW& fullPath, DWORD options) {
        return Checked(RegCreateKeyExW(HKEY_CURRENT_USER, fullPath, 0, nullptr, options,
                                       KEY_READ | KEY_WRITE | m_nViewFlag, nullptr, key.Put(), nullptr));
    };

    // The root comes first: made along with a volatile key, it would be volatile too.
    RETURN_IF_FAILED(create(m_sRoot, REG_OPTION_NON_VOLATILE));
    return create(JoinPath(m_sRoot, path), IsVolatile(path) ? REG_OPTION_VOLATILE : REG_OPTION_NON_VOLATILE);
}

OBJRESULT CRegistryStore::Find(const CStringW& path)
{
    UniqueRegistryKey key;
    return Open(path, KEY_READ, key);
}

OBJRESULT CRegistryStore::Read(const CStringW& path, const CStringW& name, Value& value)
{
    UniqueRegistryKey key;
    RETURN_IF_FAILED_EXPECTED(Open(path, KEY_READ, key));
    return ReadValue(key.Get(), name, value);
}

OBJRESULT CRegistryStore::List(const CStringW& path, KeyContents& contents)
{
    UniqueRegistryKey key;
    std::vector<CStringW> names;
    RETURN_IF_FAILED_EXPECTED(Open(path, KEY_READ, key));
    RETURN_IF_FAILED(ListNames(key.Get(), RegEnumKeyExW, contents.subkeys));
    RETURN_IF_FAILED(ListNames(key.Get(), RegEnumValueW, names));

    for (const CStringW& name : names)
    {
        if (Value value; SUCCEEDED(ReadValue(key.Get(), name, value)))
            contents.values.emplace_back(name, std::move(value));
    }
    return OBJ_OK;
}

OBJRESULT CRegistryStore::Write(const CStringW& path, const Changes& changes)
{
    UniqueRegistryKey key;
    RETURN_IF_FAILED(Create(path, key));
    for (const auto& [name, value] : changes)
        RETURN_IF_FAILED(WriteValue(key.Get(), name, value));
    return OBJ_OK;
}

OBJRESULT CRegistryStore::Delete(const CStringW& path)
{
    UniqueRegistryKey root;
    RETURN_IF_FAILED_EXPECTED(Open({}, KEY_READ | KEY_WRITE | DELETE, root));
    return Checked(RegDeleteTreeW(root.Get(), path));
}

OBJRESULT CRegistryStore::Watch(const CStringW& path, HANDLE event, UniqueRegistryKey& key)
{
    RETURN_IF_FAILED(Create(path, key));
    return Checked(
        RegNotifyChangeKeyValue(key.Get(), TRUE, REG_NOTIFY_CHANGE_NAME | REG_NOTIFY_CHANGE_LAST_SET, event, TRUE));
}
} // namespace cf::settings

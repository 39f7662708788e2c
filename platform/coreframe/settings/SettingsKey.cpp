#include "SettingsKey.h"

namespace cf::settings
{
namespace
{
class CValueList final : public CCountedObject<ISettingsValueList>
{
public:
    explicit CValueList(NamedValues values) : m_values(std::move(values)) {}

    DWORD GetCount() override { return static_cast<DWORD>(m_values.size()); }

    OBJRESULT GetAt(DWORD index, IValueObject** name, ValueType* type) override
    {
        constexpr ValueType TYPES[] = {ValueType::None, ValueType::UInt32, ValueType::UInt64, ValueType::StringW};
        static_assert(std::size(TYPES) == std::variant_size_v<Value>);

        return Guarded(OBJERR_OUTOFMEMORY, [&] {
            RETURN_HR_IF(OBJERR_INVALIDARG, index >= m_values.size() || !name || !type);
            CreateStringValue(m_values[index].first).CopyTo(name);
            *type = TYPES[m_values[index].second.index()];
            return OBJ_OK;
        });
    }

private:
    const NamedValues m_values;
};
} // namespace

OBJRESULT CSettingsKey::Read(const CStringW& name, Value& value)
{
    const auto change = m_changes.find(name);
    if (change == m_changes.end())
        return m_spStore->Read(m_sPath, name, value);

    RETURN_HR_IF_EXPECTED(CFERR_NOT_FOUND, !change->second);
    value = *change->second;
    return OBJ_OK;
}

OBJRESULT CSettingsKey::GetString(const wchar_t* name, wchar_t* buffer, DWORD* size)
{
    CStringW text;
    RETURN_HR_IF(OBJERR_INVALIDARG, !size);
    RETURN_IF_FAILED_EXPECTED(Get(name, &text));

    const DWORD room = std::exchange(*size, static_cast<DWORD>(text.GetLength()) + 1);
    RETURN_HR_IF_EXPECTED(CFERR_BUFFER_TOO_SMALL, !buffer || room < *size);
    std::copy_n(text.GetString(), *size, buffer);
    return OBJ_OK;
}

OBJRESULT CSettingsKey::GetStringObject(const wchar_t* name, IValueObject** out)
{
    return Guarded(OBJERR_OUTOFMEMORY, [&] {
        CStringW text;
        RETURN_HR_IF(OBJERR_INVALIDARG, !out);
        RETURN_IF_FAILED_EXPECTED(Get(name, &text));
        CreateStringValue(text).CopyTo(out);
        return OBJ_OK;
    });
}

OBJRESULT CSettingsKey::EnumerateValues(ISettingsValueList** out)
{
    return UnderLock(*m_spStore, [&] {
        KeyContents contents;
        RETURN_HR_IF(OBJERR_INVALIDARG, !out);
        RETURN_IF_FAILED_EXPECTED(m_spStore->List(m_sPath, contents));
        MakeObject<CValueList>(std::move(contents.values)).CopyTo(out);
        return OBJ_OK;
    });
}

OBJRESULT CSettingsKey::EnumerateSubkeys(IObjectList** out)
{
    return UnderLock(*m_spStore, [&] {
        KeyContents contents;
        RETURN_HR_IF(OBJERR_INVALIDARG, !out);
        RETURN_IF_FAILED_EXPECTED(m_spStore->List(m_sPath, contents));

        const auto names = CreateObjectList();
        for (const CStringW& name : contents.subkeys)
            RETURN_HR_IF(OBJERR_OUTOFMEMORY, !names->Append(CreateStringValue(name).Get()));
        names.CopyTo(out);
        return OBJ_OK;
    });
}

OBJRESULT CSettingsKey::Save()
{
    return UnderLock(*m_spStore, [&] {
        RETURN_IF_FAILED(m_spStore->Write(m_sPath, m_changes));
        m_changes.clear();
        return OBJ_OK;
    });
}
} // namespace cf::settings

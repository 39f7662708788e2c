#pragma once

#include <cf/Settings.h>
#include <cf/Text.h>

#include <map>
#include <variant>

// A key of the settings store and everything below it, as it was when it was read. Names ignore case.
class CKeySnapshot
{
public:
    // Empty when the key cannot be opened.
    static CKeySnapshot Read(cf::ISettingsManager& store, const CStringW& path, const CStringW& name = {});

    // Deletes from the store what is in this snapshot and nothing that has been written since.
    // True when the key itself is gone.
    bool DeleteFrom(cf::ISettingsManager& store) const;

    const CStringW& Name() const { return m_sName; }
    const std::vector<CKeySnapshot>& Subkeys() const { return m_subkeys; }
    const CKeySnapshot* FindSubkey(const wchar_t* name) const;

    // Null when the value is absent or of another kind.
    template <class T>
    const T* Find(const wchar_t* name) const
    {
        const auto entry = m_values.find(name);
        return entry == m_values.end() ? nullptr : std::get_if<T>(&entry->second);
    }

    template <class T>
    std::vector<T> ValuesOfKind() const
    {
        std::vector<T> found;
        for (const auto& [name, value] : m_values)
        {
            if (const T* typed = std::get_if<T>(&value))
                found.push_back(*typed);
        }
        return found;
    }

private:
    struct Unreadable
    {
        bool operator==(const Unreadable&) const = default;
    };
    using Value = std::variant<Unreadable, DWORD, uint64_t, CStringW>;

    static Value ReadValue(cf::ISettingsKey& key, const wchar_t* name);
    static void WriteValue(cf::ISettingsKey& key, const wchar_t* name, const Value& value);

    bool DeleteSubkeysFrom(cf::ISettingsManager& store) const;
    bool IsRewrittenIn(cf::ISettingsKey& key) const;
    void DeleteValuesFrom(cf::ISettingsManager& store, cf::ISettingsKey& key) const;
    void RestoreValuesIn(cf::ISettingsManager& store, cf::ISettingsKey& key) const;

    CStringW m_sPath;
    CStringW m_sName;
    std::map<CStringW, Value, NoCaseLess> m_values;
    std::vector<CKeySnapshot> m_subkeys;
};

#include "KeySnapshot.h"

#include <cf/Guard.h>
#include <cf/Paths.h>

namespace
{
// A store that answers success and hands back no key has failed all the same.
OBJRESULT OpenExistingKey(cf::ISettingsManager& store, const wchar_t* path, Ref<cf::ISettingsKey>& key)
{
    const OBJRESULT result = store.OpenKey(path, &key);
    return SUCCEEDED(result) && !key ? OBJERR_NOINTERFACE : result;
}
} // namespace

CKeySnapshot CKeySnapshot::Read(cf::ISettingsManager& store, const CStringW& path, const CStringW& name)
{
    CKeySnapshot snapshot;
    snapshot.m_sPath = path;
    snapshot.m_sName = name;

    Ref<cf::ISettingsKey> key;
    if (const OBJRESULT result = OpenExistingKey(store, path, key); FAILED(result))
    {
        TraceInfo(L"Cannot open %s: 0x%08X", path, result);
        return snapshot;
    }

    // Sub-keys first: whatever is found there was saved no earlier than the values that describe it.
    for (const CStringW& subkey : cf::SubkeyNames(*key))
        snapshot.m_subkeys.push_back(Read(store, cf::JoinPath(path, subkey), subkey));
    for (const CStringW& value : cf::ValueNames(*key))
        snapshot.m_values.emplace(value, ReadValue(*key, value));
    return snapshot;
}

const CKeySnapshot* CKeySnapshot::FindSubkey(const wchar_t* name) const
{
    const auto subkey =
        std::ranges::find_if(m_subkeys, [&](const auto& key) { return key.m_sName.CompareNoCase(name) == 0; });
    return subkey == m_subkeys.end() ? nullptr : &*subkey;
}

// A key's values describe its sub-keys, as an element's id does its timestamps, so they stay while any sub-key does.
bool CKeySnapshot::DeleteFrom(cf::ISettingsManager& store) const
{
    Ref<cf::ISettingsKey> key;
    if (!DeleteSubkeysFrom(store))
        return false;
    if (const OBJRESULT result = OpenExistingKey(store, m_sPath, key); FAILED(result))
        return result == CFERR_NOT_FOUND;
    if (IsRewrittenIn(*key))
        return false;

    DeleteValuesFrom(store, *key);
    if (TraceIfFailed(store.DeleteKeyIfEmpty(m_sPath)) == OBJ_OK)
        return true;

    if (!cf::SubkeyNames(*key).empty())
        RestoreValuesIn(store, *key);
    return false;
}

bool CKeySnapshot::DeleteSubkeysFrom(cf::ISettingsManager& store) const
{
    bool allGone = true;
    for (const CKeySnapshot& subkey : m_subkeys)
        allGone &= subkey.DeleteFrom(store);
    return allGone;
}

bool CKeySnapshot::IsRewrittenIn(cf::ISettingsKey& key) const
{
    return std::ranges::any_of(m_values, [&](const auto& seen) {
        const Value current = ReadValue(key, seen.first);
        return current != seen.second && !std::holds_alternative<Unreadable>(current);
    });
}

void CKeySnapshot::DeleteValuesFrom(cf::ISettingsManager& store, cf::ISettingsKey& key) const
{
    for (const auto& [name, value] : m_values)
        TraceIfFailed(key.DeleteValue(name));
    if (!m_values.empty())
        TraceIfFailed(store.SaveKey(&key));
}

void CKeySnapshot::RestoreValuesIn(cf::ISettingsManager& store, cf::ISettingsKey& key) const
{
    for (const auto& [name, value] : m_values)
    {
        if (std::holds_alternative<Unreadable>(ReadValue(key, name)))
            WriteValue(key, name, value);
    }
    TraceIfFailed(store.SaveKey(&key));
}

CKeySnapshot::Value CKeySnapshot::ReadValue(cf::ISettingsKey& key, const wchar_t* name)
{
    if (const auto number = cf::ReadDword(key, name))
        return *number;
    if (const auto number = cf::ReadQword(key, name))
        return *number;
    if (const auto text = cf::ReadString(key, name))
        return *text;
    return Unreadable{};
}

void CKeySnapshot::WriteValue(cf::ISettingsKey& key, const wchar_t* name, const Value& value)
{
    if (const auto* dword = std::get_if<DWORD>(&value))
        TraceIfFailed(key.SetDword(name, *dword));
    else if (const auto* qword = std::get_if<uint64_t>(&value))
        TraceIfFailed(key.SetQword(name, *qword));
    else if (const auto* text = std::get_if<CStringW>(&value))
        TraceIfFailed(key.SetString(name, *text));
}

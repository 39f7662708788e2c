#pragma once

#include "Store.h"

#include <cf/CountedObject.h>

#include <memory>

namespace cf::settings
{
// Runs one operation of an interface under the store's lock.
template <class Body>
OBJRESULT UnderLock(const CStore& store, Body body,
                    std::source_location where = std::source_location::current()) noexcept
{
    const CStoreLock lock(store);
    return Guarded(OBJERR_OUTOFMEMORY, body, where);
}

// A path in a store, and the changes that wait to be saved there. Any thread may use it.
class CSettingsKey final : public CCountedObject<ISettingsKey, ISettingsValues>
{
public:
    // The id by which this library knows its own keys among those that callers hand back.
    static constexpr GUID ID = "{6F2A8D41-B3C7-4E90-A15D-08E4C97B26F3}"_guid;

    CSettingsKey(std::shared_ptr<CStore> store, CStringW path) : m_spStore(std::move(store)), m_sPath(std::move(path))
    {
    }

    OBJRESULT GetDword(const wchar_t* name, DWORD* out) override { return Get(name, out); }
    OBJRESULT SetDword(const wchar_t* name, DWORD value) override { return Set(name, value); }
    OBJRESULT GetQword(const wchar_t* name, uint64_t* out) override { return Get(name, out); }
    OBJRESULT SetQword(const wchar_t* name, uint64_t value) override { return Set(name, value); }
    OBJRESULT GetString(const wchar_t* name, wchar_t* buffer, DWORD* size) override;
    OBJRESULT GetStringObject(const wchar_t* name, IValueObject** out) override;
    OBJRESULT SetString(const wchar_t* name, const wchar_t* text) override { return Set(name, text); }
    OBJRESULT DeleteValue(const wchar_t* name) override { return Set(name, std::nullopt); }
    OBJRESULT EnumerateValues(ISettingsValueList** out) override;
    OBJRESULT EnumerateSubkeys(IObjectList** out) override;

    OBJRESULT Save();

private:
    void* FindInterface(const GUID& iid) override { return iid == ID ? this : CImplements::FindInterface(iid); }

    template <class T>
    OBJRESULT Get(const wchar_t* name, T* out)
    {
        return UnderLock(*m_spStore, [&] {
            Value value;
            RETURN_HR_IF(OBJERR_INVALIDARG, !name || !out);
            RETURN_IF_FAILED_EXPECTED(Read(name, value));
            RETURN_HR_IF_EXPECTED(CFERR_TYPE_MISMATCH, !std::holds_alternative<T>(value));
            *out = std::get<T>(value);
            return OBJ_OK;
        });
    }

    template <class T>
    OBJRESULT Set(const wchar_t* name, T value)
    {
        return UnderLock(*m_spStore, [&] {
            RETURN_HR_IF(OBJERR_INVALIDARG, !name);
            m_changes.insert_or_assign(name, std::optional<Value>(value));
            return OBJ_OK;
        });
    }

    OBJRESULT Read(const CStringW& name, Value& value);

    const std::shared_ptr<CStore> m_spStore;
    const CStringW m_sPath;
    Changes m_changes;
};
} // namespace cf::settings

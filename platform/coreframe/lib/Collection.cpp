/*
 * Keeps typed values under DWORD keys for use by several threads. Setters build an Entry and pass
 * it to Store; getters take a copy of the entry through Find and check its type after the lock is
 * gone. Strings, buffers, variants and objects are held by shared reference, so such a copy costs
 * little and keeps the value alive while another thread replaces or removes it. Every access to
 * m_entries happens under m_lock and relies on the array being sorted by key without duplicates.
 */
#include <cf/CfLib.h>
#include <cf/CountedObject.h>
#include <cf/Sync.h>

#include <oleauto.h>

#include <algorithm>
#include <cstring>
#include <variant>

namespace cf
{
namespace
{
// An immutable copy of a VARIANT.
class CVariantCopy
{
public:
    explicit CVariantCopy(const VARIANT& source)
    {
        // VariantCopyInd follows a VT_BYREF source to the value itself, so the copy does not
        // depend on the caller's variable. A failure throws, which SetVariant turns into false.
        if (const HRESULT result = VariantCopyInd(&m_value, const_cast<VARIANT*>(&source)); FAILED(result))
            AtlThrow(result);
    }
    ~CVariantCopy() { VariantClear(&m_value); }

    // A memberwise copy would make two destructors clear the same string or interface; sharing
    // goes through the Variant pointer instead.
    CVariantCopy(const CVariantCopy&) = delete;
    CVariantCopy& operator=(const CVariantCopy&) = delete;

    bool CopyTo(VARIANT* out)
    {
        // VariantCopy clears its destination first, so an uninitialised one must be made empty.
        // Anything the caller still had in it is not released.
        VariantInit(out);
        return SUCCEEDED(VariantCopy(out, &m_value));
    }

private:
    VARIANT m_value{};
};

using Variant = std::shared_ptr<CVariantCopy>;

// Copying an entry never allocates. Bools and integers of every kind are held widened to 64 bits.
struct Entry
{
    DWORD key = 0;
    // None marks the empty Entry that Find returns for a missing key, and Contains relies on it.
    ValueType type = ValueType::None;
    // The size that GetValueSize reports, which for strings includes the terminator.
    size_t size = 0;
    // The alternative held must fit the type, since the getters test only the type before
    // std::get. Binary and StringA both use the buffer alternative.
    std::variant<uint64_t, double, GUID, SYSTEMTIME, Ref<IValueObject>, Ref<IBufferValue>, Variant, Ref<IObject>> value;
};

// A sorted array, as collections are small and are walked by index. Values that are replaced or removed are
// released outside the lock: an object's last release may come back to this collection.
class CKeyValueCollection final : public CCountedObject<IKeyValueCollection>
{
public:
    // The entries must already be sorted by key and unique, as those passed by Clone are.
    explicit CKeyValueCollection(std::vector<Entry> entries = {}) : m_entries(std::move(entries)) {}

    DWORD GetCount() override
    {
        const CSyncLock lock(m_lock);
        return static_cast<DWORD>(m_entries.size());
    }

    bool Contains(DWORD key) override { return GetValueType(key) != ValueType::None; }
    size_t GetValueSize(DWORD key) override { return Find(key).size; }
    ValueType GetValueType(DWORD key) override { return Find(key).type; }

    bool Remove(DWORD key) override
    {
        // Declared before the lock and so destroyed after it, which is what moves the release
        // outside.
        Entry removed;
        const CSyncLock lock(m_lock);
        const auto place = PlaceOf(key);
        if (place == m_entries.end() || place->key != key)
            return false;
        removed = std::move(*place);
        m_entries.erase(place);
        return true;
    }

    void RemoveAll() override
    {
        // Outlives the lock for the same reason as in Remove; the swap leaves the collection empty
        // at once.
        std::vector<Entry> removed;
        const CSyncLock lock(m_lock);
        removed.swap(m_entries);
    }

    bool Clone(IKeyValueCollection** out) override
    {
        const CSyncLock lock(m_lock);
        // Copies the entries but not what they refer to: a nested collection is the same object in
        // both, and a change to it shows in both.
        return out && Guarded([&] { return MakeObject<CKeyValueCollection>(m_entries).CopyTo(out), true; });
    }

    bool GetKeyAt(DWORD index, DWORD* key) override
    {
        // The index is a position in key order and shifts with every insertion or removal. With
        // keys 10, 20 and 30, removing 10 makes index 0 yield 20, so a walk that must be complete
        // needs a clone.
        const CSyncLock lock(m_lock);
        if (!key || index >= m_entries.size())
            return false;
        *key = m_entries[index].key;
        return true;
    }

    bool GetVariant(DWORD key, VARIANT* out) override
    {
        Variant held;
        return out && Get(key, ValueType::Variant, &held) && held->CopyTo(out);
    }

    bool GetBinary(DWORD key, void* buffer, size_t size) override
    {
        Ref<IBufferValue> held;
        // A null buffer counts as having no room, so only an empty value passes with it. A value
        // of 5 bytes fits a buffer of 8 and leaves the last 3 untouched; with a buffer of 4
        // nothing is copied.
        if (!GetBinaryValue(key, &held) || held->GetSize() > (buffer ? size : 0))
            return false;
        std::ranges::copy(held->View(), static_cast<BYTE*>(buffer));
        return true;
    }

    bool GetObject(DWORD key, IObject** out) override { return Get(key, ValueType::Object, out); }
    bool GetBinaryValue(DWORD key, IBufferValue** out) override { return Get(key, ValueType::Binary, out); }
    bool GetStringW(DWORD key, IValueObject** out) override { return Get(key, ValueType::StringW, out); }
    bool GetStringA(DWORD key, IBufferValue** out) override { return Get(key, ValueType::StringA, out); }
    bool GetSystemTime(DWORD key, SYSTEMTIME* out) override { return Get(key, ValueType::SystemTime, out); }
    bool GetGuid(DWORD key, GUID* out) override { return Get(key, ValueType::Guid, out); }
    bool GetDouble(DWORD key, double* out) override { return Get(key, ValueType::Double, out); }
    bool GetUInt64(DWORD key, uint64_t* out) override { return GetInteger(key, out); }
    bool GetInt64(DWORD key, int64_t* out) override { return GetInteger(key, out); }
    bool GetUInt32(DWORD key, DWORD* out) override { return GetInteger(key, out); }
    bool GetInt32(DWORD key, int32_t* out) override { return GetInteger(key, out); }
    bool GetUInt16(DWORD key, uint16_t* out) override { return GetInteger(key, out); }
    bool GetInt16(DWORD key, int16_t* out) override { return GetInteger(key, out); }
    bool GetUInt8(DWORD key, uint8_t* out) override { return GetInteger(key, out); }
    bool GetInt8(DWORD key, int8_t* out) override { return GetInteger(key, out); }
    bool GetBool(DWORD key, bool* out) override { return GetInteger(key, out); }

    bool SetObject(DWORD key, IObject* object) override
    {
        if (object)
            return Store({key, ValueType::Object, sizeof(void*), Ref(object)});
        // Setting null means removal, and it succeeds even if the key was not there.
        Remove(key);
        return true;
    }

    bool SetVariant(DWORD key, const VARIANT* value) override
    {
        // Making the copy can throw before Store is entered, so Store's own guard would not cover
        // it.
        return value && Guarded([&] {
                   return Store({key, ValueType::Variant, sizeof(VARIANT), std::make_shared<CVariantCopy>(*value)});
               });
    }

    bool SetBinary(DWORD key, const void* data, size_t size) override
    {
        // Null data with a size above zero creates no buffer, so the call fails and the old value
        // stays.
        return SetCreated(key, ValueType::Binary, size, CfCreateBufferValue(static_cast<const BYTE*>(data), size));
    }

    bool SetStringW(DWORD key, const wchar_t* text) override
    {
        const size_t length = text ? wcslen(text) : 0;
        // The reported size is in bytes with the terminator: L"abc" gives (3 + 1) * 2 = 8.
        return SetCreated(key, ValueType::StringW, (length + 1) * sizeof(wchar_t), CfCreateStringValue(text));
    }

    bool SetStringA(DWORD key, const char* text) override
    {
        // Null text is stored as an empty string. The buffer itself gets no terminator: "abc"
        // holds 3 bytes while the reported size is 4.
        const size_t length = text ? strlen(text) : 0;
        return SetCreated(key, ValueType::StringA, length + 1,
                          CfCreateBufferValue(reinterpret_cast<const BYTE*>(text), length));
    }

    bool SetSystemTime(DWORD key, const SYSTEMTIME* value) override { return Set(key, ValueType::SystemTime, value); }
    bool SetGuid(DWORD key, const GUID* value) override { return Set(key, ValueType::Guid, value); }
    bool SetDouble(DWORD key, double value) override { return Set(key, ValueType::Double, &value); }
    bool SetUInt64(DWORD key, uint64_t value) override { return SetInteger(key, ValueType::UInt64, value); }
    bool SetInt64(DWORD key, int64_t value) override { return SetInteger(key, ValueType::Int64, value); }
    bool SetUInt32(DWORD key, DWORD value) override { return SetInteger(key, ValueType::UInt32, value); }
    bool SetInt32(DWORD key, int32_t value) override { return SetInteger(key, ValueType::Int32, value); }
    bool SetUInt16(DWORD key, uint16_t value) override { return SetInteger(key, ValueType::UInt16, value); }
    bool SetInt16(DWORD key, int16_t value) override { return SetInteger(key, ValueType::Int16, value); }
    bool SetUInt8(DWORD key, uint8_t value) override { return SetInteger(key, ValueType::UInt8, value); }
    bool SetInt8(DWORD key, int8_t value) override { return SetInteger(key, ValueType::Int8, value); }
    bool SetBool(DWORD key, bool value) override { return SetInteger(key, ValueType::Bool, value); }

private:
    // Finds the first entry whose key is not below the given one, which is also where a new entry
    // belongs. With keys 10, 20 and 40, a search for 30 yields the entry of 40, so callers must
    // compare the key. They must hold the lock for as long as they use the iterator.
    std::vector<Entry>::iterator PlaceOf(DWORD key)
    {
        return std::ranges::lower_bound(m_entries, key, {}, &Entry::key);
    }

    // Returns a copy, as a reference into the array could dangle once the lock is released.
    Entry Find(DWORD key)
    {
        const CSyncLock lock(m_lock);
        const auto place = PlaceOf(key);
        return place != m_entries.end() && place->key == key ? *place : Entry{};
    }

    bool Store(Entry entry)
    {
        return Guarded([&] {
            const CSyncLock lock(m_lock);
            // The swap leaves the old value in the parameter, which outlives the lock inside the
            // lambda, so it is released after unlocking.
            if (const auto place = PlaceOf(entry.key); place != m_entries.end() && place->key == entry.key)
                std::swap(*place, entry);
            else
                m_entries.insert(place, std::move(entry));
            return true;
        });
    }

    template <class T>
    bool Get(DWORD key, ValueType type, T* out)
    {
        Entry entry = Find(key);
        // The type has to match exactly, with no conversion between kinds, and out stays untouched
        // on failure.
        if (!out || entry.type != type)
            return false;
        // For interfaces, Detach hands the reference of the local copy to the caller, who must
        // release it; the collection keeps its own.
        if constexpr (std::is_pointer_v<T>)
            *out = std::get<Ref<std::remove_pointer_t<T>>>(entry.value).Detach();
        else
            *out = std::get<T>(entry.value);
        return true;
    }

    template <class Integer>
    bool GetInteger(DWORD key, Integer* out)
    {
        const Entry entry = Find(key);
        // Any integer kind or bool can be read as any other, which needs ValueType to keep them
        // all between Bool and UInt64. The value is cut to the width asked for: a stored 300 reads
        // as 44 through GetUInt8 and as true through GetBool.
        if (!out || entry.type < ValueType::Bool || entry.type > ValueType::UInt64)
            return false;
        *out = static_cast<Integer>(std::get<uint64_t>(entry.value));
        return true;
    }

    template <class T>
    bool Set(DWORD key, ValueType type, const T* value)
    {
        return value && Store({key, type, sizeof(T), *value});
    }

    template <class Integer>
    bool SetInteger(DWORD key, ValueType type, Integer value)
    {
        // Negative values are sign-extended, so an Int8 of -1 reads back as -1 at every signed
        // width. The size records the original width, which the widened value no longer shows.
        return Store({key, type, sizeof(Integer), static_cast<uint64_t>(value)});
    }

    template <class Interface>
    bool SetCreated(DWORD key, ValueType type, size_t size, Interface* created)
    {
        // Adopt takes over the reference that the create function returned; adding another would
        // leak the value.
        return created && Store({key, type, size, Ref<Interface>::Adopt(created)});
    }

    CCriticalSection m_lock;
    std::vector<Entry> m_entries;
};
} // namespace
} // namespace cf

cf::IKeyValueCollection* CfCreateKeyValueCollection()
{
    // The caller receives the first reference and has to release it. Null means that creation
    // failed.
    return Guarded([] { return MakeObject<cf::CKeyValueCollection>().Detach(); });
}

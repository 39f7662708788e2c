#pragma once

#include <cf/Object.h>

#include <oaidl.h>

#include <span>
#include <string>
#include <vector>

namespace cf
{
using Bytes = std::vector<BYTE>;

// An immutable text or number. The texts live as long as the object.
struct IValueObject : IObject
{
    static constexpr GUID ID = "{3F05A321-43B7-4578-93C8-CDC5F64A149A}"_guid;

    virtual const wchar_t* GetText() = 0;
    virtual const char* GetNarrowText() = 0; // UTF-8
    virtual bool GetUInt32(DWORD* out) = 0;  // false for a text
};

// An immutable block of bytes.
struct IBufferValue : IObject
{
    static constexpr GUID ID = "{31324564-3B13-4533-8999-33990688F5A9}"_guid;

    virtual size_t GetSize() = 0;
    virtual const BYTE* GetData() = 0;

    std::span<const BYTE> View() { return {GetData(), GetSize()}; }
};

// An ordered list of objects, safe to use from several threads.
struct IObjectList : IObject
{
    static constexpr GUID ID = "{740AB61D-8B4A-46CC-9D82-86F72E055477}"_guid;

    virtual DWORD GetCount() = 0;
    virtual bool GetAt(DWORD index, IObject** out) = 0;
    virtual bool Append(IObject* object) = 0;
    virtual bool RemoveAt(DWORD index) = 0;
    virtual void RemoveAll() = 0;
};

enum class ValueType : DWORD
{
    None,
    Bool,
    Int8,
    UInt8,
    Int16,
    UInt16,
    Int32,
    UInt32,
    Int64,
    UInt64,
    Double,
    Guid,
    SystemTime,
    StringA,
    StringW,
    Binary,
    Variant,
    Object,
};

// Typed values under 32-bit keys, in the order of the keys; safe to use from several threads.
// A getter of bool or of an integer reads an entry of any of those kinds; the others need their own kind.
// Hosts are compiled against the positions of these operations: the reserved ones keep their places.
struct IKeyValueCollection : IObject
{
    static constexpr GUID ID = "{9958D891-C319-4C6C-BEB9-F9BFB37EA493}"_guid;

    virtual DWORD GetCount() = 0;
    virtual bool Contains(DWORD key) = 0;
    virtual size_t GetValueSize(DWORD key) = 0;
    virtual ValueType GetValueType(DWORD key) = 0;
    virtual bool Remove(DWORD key) = 0;
    virtual void RemoveAll() = 0;
    virtual bool Clone(IKeyValueCollection** out) = 0; // the entries at one moment; objects are shared
    virtual void Reserved11() {}
    virtual void Reserved12() {}
    virtual void Reserved13() {}

    virtual bool GetObject(DWORD key, IObject** out) = 0;
    virtual bool GetVariant(DWORD key, VARIANT* out) = 0; // the caller clears the copy
    virtual bool GetBinaryValue(DWORD key, IBufferValue** out) = 0;
    virtual bool GetBinary(DWORD key, void* buffer, size_t size) = 0;
    virtual bool GetStringW(DWORD key, IValueObject** out) = 0;
    virtual bool GetStringA(DWORD key, IBufferValue** out) = 0;
    virtual void Reserved20() {}
    virtual void Reserved21() {}
    virtual bool GetSystemTime(DWORD key, SYSTEMTIME* out) = 0;
    virtual bool GetGuid(DWORD key, GUID* out) = 0;
    virtual bool GetDouble(DWORD key, double* out) = 0;
    virtual bool GetUInt64(DWORD key, uint64_t* out) = 0;
    virtual bool GetInt64(DWORD key, int64_t* out) = 0;
    virtual bool GetUInt32(DWORD key, DWORD* out) = 0;
    virtual bool GetInt32(DWORD key, int32_t* out) = 0;
    virtual bool GetUInt16(DWORD key, uint16_t* out) = 0;
    virtual bool GetInt16(DWORD key, int16_t* out) = 0;
    virtual bool GetUInt8(DWORD key, uint8_t* out) = 0;
    virtual bool GetInt8(DWORD key, int8_t* out) = 0;
    virtual bool GetBool(DWORD key, bool* out) = 0;

    virtual bool SetObject(DWORD key, IObject* object) = 0; // null removes the entry
    virtual bool SetVariant(DWORD key, const VARIANT* value) = 0;
    virtual bool SetBinary(DWORD key, const void* data, size_t size) = 0;
    virtual bool SetStringW(DWORD key, const wchar_t* text) = 0; // null is the empty text
    virtual bool SetStringA(DWORD key, const char* text) = 0;
    virtual bool SetSystemTime(DWORD key, const SYSTEMTIME* value) = 0;
    virtual bool SetGuid(DWORD key, const GUID* value) = 0;
    virtual bool SetDouble(DWORD key, double value) = 0;
    virtual bool SetUInt64(DWORD key, uint64_t value) = 0;
    virtual bool SetInt64(DWORD key, int64_t value) = 0;
    virtual bool SetUInt32(DWORD key, DWORD value) = 0;
    virtual bool SetInt32(DWORD key, int32_t value) = 0;
    virtual bool SetUInt16(DWORD key, uint16_t value) = 0;
    virtual bool SetInt16(DWORD key, int16_t value) = 0;
    virtual bool SetUInt8(DWORD key, uint8_t value) = 0;
    virtual bool SetInt8(DWORD key, int8_t value) = 0;
    virtual bool SetBool(DWORD key, bool value) = 0;

    virtual bool GetKeyAt(DWORD index, DWORD* key) = 0;
};

// Each of these throws std::bad_alloc rather than answering null.
Ref<IKeyValueCollection> CreateKeyValueCollection();
Ref<IObjectList> CreateObjectList();
Ref<IValueObject> CreateStringValue(const wchar_t* text);
Ref<IValueObject> CreateNumberValue(DWORD number);
Ref<IBufferValue> CreateBufferValue(std::span<const BYTE> bytes);

// False, with `out` unchanged, when there is no collection or the key holds no value of that very kind.
bool CollectionGetStringW(IKeyValueCollection* collection, DWORD key, CStringW& out);
bool CollectionGetStringA(IKeyValueCollection* collection, DWORD key, std::string& out);
bool CollectionGetBinary(IKeyValueCollection* collection, DWORD key, Bytes& out);

// The items of a list that have the interface, in order; none for a null list.
template <class Interface>
std::vector<Ref<Interface>> ItemsOf(IObjectList* list)
{
    std::vector<Ref<Interface>> items;
    Ref<IObject> object;
    for (DWORD index = 0; list && list->GetAt(index, &object); ++index)
    {
        if (auto item = object.As<Interface>())
            items.push_back(std::move(item));
    }
    return items;
}
} // namespace cf

#pragma once

#include <cf/Object.h>

inline constexpr GUID OBJID_JsonEngine = "{3C269E6E-90E1-42F9-A35E-AB5DC47F2B7A}"_guid;

// The storage of one JSON value. Only IJsonEngine reads or writes it; all zero is the empty value.
struct JsonRecord
{
    void* opaque = nullptr;
};

enum class JsonKind : UINT
{
    Bool = 2,
    Int = 3,
    Bytes = 12,
};

// A page sees both as strings.
enum class JsonStringMode : UINT
{
    Plain = 0,
    Symbol = 0xFFFF,
};

// The engine's value service, usable from any thread. Copies are cheap: they share their contents until one changes.
struct IJsonEngine : cf::IObject
{
    static constexpr GUID ID = "{02536CEC-9F0A-4BB7-8175-915A8D6E6FC4}"_guid;

    virtual HRESULT Init(JsonRecord* value) = 0;
    virtual HRESULT Clear(JsonRecord* value) = 0;
    virtual HRESULT Copy(JsonRecord* value, const JsonRecord* source) = 0;
    virtual HRESULT SetString(JsonRecord* value, const wchar_t* text, UINT length, JsonStringMode mode) = 0;

    // Reads a number or a bool; anything else fails and leaves `number` alone.
    virtual HRESULT GetInt(const JsonRecord* value, int* number) = 0;
    virtual HRESULT SetInt(JsonRecord* value, int number, JsonKind kind, UINT reserved) = 0;
    virtual HRESULT SetBytes(JsonRecord* value, const BYTE* data, UINT size, JsonKind kind, UINT reserved) = 0;

    // Fails for a value that is neither an array nor an object.
    virtual HRESULT GetCount(const JsonRecord* value, UINT* count) = 0;

    // These first make the value an array or an object. Skipped items are null.
    virtual HRESULT SetItem(JsonRecord* value, UINT index, const JsonRecord* item) = 0;
    virtual HRESULT SetMember(JsonRecord* value, const JsonRecord* key, const JsonRecord* item) = 0;
};

#pragma once

#include "Json.h"

#include <cf/CountedObject.h>
#include <crv/JsonEngine.h>

// The empty value is null.
const Json& ReadRecord(const JsonRecord& record) noexcept;
void WriteRecord(JsonRecord& record, Json value);
void ClearRecord(JsonRecord& record) noexcept;

// Keeps no state, so a value made through one service can be used through any other, on any thread.
class CJsonService : public CCountedObject<IJsonEngine>
{
public:
    HRESULT Init(JsonRecord* value) override;
    HRESULT Clear(JsonRecord* value) override;
    HRESULT Copy(JsonRecord* value, const JsonRecord* source) override;
    HRESULT SetString(JsonRecord* value, const wchar_t* text, UINT length, JsonStringMode) override;
    HRESULT GetInt(const JsonRecord* value, int* number) override;
    HRESULT SetInt(JsonRecord* value, int number, JsonKind kind, UINT) override;
    HRESULT SetBytes(JsonRecord* value, const BYTE* data, UINT size, JsonKind, UINT) override;
    HRESULT GetCount(const JsonRecord* value, UINT* count) override;
    HRESULT SetItem(JsonRecord* value, UINT index, const JsonRecord* item) override;
    HRESULT SetMember(JsonRecord* value, const JsonRecord* key, const JsonRecord* item) override;
};

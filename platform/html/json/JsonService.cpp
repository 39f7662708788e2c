/*
 * Implements the JSON engine on records that each hold one opaque pointer to a counted JSON value.
 * Copying a record only shares the contents; a record gets contents of its own when an item or
 * member is set in it. Reads go through ReadRecord and whole values are stored through
 * WriteRecord, while Replace alone changes the pointer of a record in use and keeps the counts
 * right.
 */
#include "JsonService.h"

#include <cf/Text.h>

#include <span>

namespace
{
// What a record points to, with one reference for each record that shares it.
class CContents
{
public:
    explicit CContents(Json initial) : value(std::move(initial)) {}

    void AddRef() noexcept { ++m_nRecords; }
    void Release() noexcept
    {
        if (--m_nRecords == 0)
            delete this;
    }
    bool IsShared() const noexcept { return m_nRecords > 1; }

    Json value;

private:
    // Starts at zero because the first Ref that holds the new object makes it one.
    std::atomic<size_t> m_nRecords = 0;
};

CContents* ContentsOf(const JsonRecord& record) noexcept
{
    return static_cast<CContents*>(record.opaque);
}

// The old reference is dropped on return, when the new pointer is already in place. Copying a
// record onto itself is harmless, since the parameter holds a second reference meanwhile.
void Replace(JsonRecord& record, Ref<CContents> contents) noexcept
{
    const auto old = Ref<CContents>::Adopt(ContentsOf(record));
    record.opaque = contents.Detach();
}

// The record's own array or object, which no other record sees change.
Json& Editable(JsonRecord& record, Json::value_t type)
{
    // Contents of another type are discarded, so setting an item in a record that holds 5 starts
    // from an empty array. Shared contents are copied first, and the other records keep the old
    // ones.
    if (ReadRecord(record).type() != type)
        WriteRecord(record, Json(type));
    else if (ContentsOf(record)->IsShared())
        WriteRecord(record, ReadRecord(record));
    return ContentsOf(record)->value;
}

template <class Make>
HRESULT Assign(JsonRecord* record, Make&& make) noexcept
{
    RETURN_HR_IF(E_POINTER, !record);
    return Guarded([&] {
        WriteRecord(*record, make());
        return S_OK;
    });
}
} // namespace

const Json& ReadRecord(const JsonRecord& record) noexcept
{
    static const Json EMPTY;
    return record.opaque ? ContentsOf(record)->value : EMPTY;
}

void WriteRecord(JsonRecord& record, Json value)
{
    Replace(record, new CContents(std::move(value)));
}

void ClearRecord(JsonRecord& record) noexcept
{
    Replace(record, nullptr);
}

HRESULT CJsonService::Init(JsonRecord* value)
{
    // Overwrites without releasing, so it is for memory that holds no contents yet; Clear is for a
    // record in use.
    RETURN_HR_IF(E_POINTER, !value);
    *value = {};
    return S_OK;
}

HRESULT CJsonService::Clear(JsonRecord* value)
{
    RETURN_HR_IF(E_POINTER, !value);
    ClearRecord(*value);
    return S_OK;
}

HRESULT CJsonService::Copy(JsonRecord* value, const JsonRecord* source)
{
    RETURN_HR_IF(E_POINTER, !value || !source);
    Replace(*value, ContentsOf(*source));
    return S_OK;
}

HRESULT CJsonService::SetString(JsonRecord* value, const wchar_t* text, UINT length, JsonStringMode)
{
    RETURN_HR_IF(E_POINTER, !text && length != 0);
    return Assign(value, [&] { return Json(ToUtf8(std::wstring_view(text, length))); });
}

HRESULT CJsonService::GetInt(const JsonRecord* value, int* number)
{
    RETURN_HR_IF(E_POINTER, !value || !number);
    const Json& json = ReadRecord(*value);
    // The range reaches up to UINT_MAX so that unsigned values keep their bits: 4294967295 comes
    // out as -1. A fraction is cut off, 2.7 giving 2.
    if (json.is_boolean())
        *number = json.get<bool>();
    else if (json.is_number() && json >= INT_MIN && json <= UINT_MAX)
        *number = static_cast<int>(json.get<int64_t>());
    else
        return DISP_E_TYPEMISMATCH;
    return S_OK;
}

HRESULT CJsonService::SetInt(JsonRecord* value, int number, JsonKind kind, UINT)
{
    return Assign(value, [&] { return kind == JsonKind::Bool ? Json(number != 0) : Json(number); });
}

HRESULT CJsonService::SetBytes(JsonRecord* value, const BYTE* data, UINT size, JsonKind, UINT)
{
    RETURN_HR_IF(E_POINTER, !data && size != 0);
    // Each byte becomes a number of its own: the bytes 1 and 255 make [1,255].
    return Assign(value, [&] { return Json(Json::array_t(data, data + size)); });
}

HRESULT CJsonService::GetCount(const JsonRecord* value, UINT* count)
{
    RETURN_HR_IF(E_POINTER, !value || !count);
    RETURN_HR_IF_EXPECTED(DISP_E_TYPEMISMATCH, !ReadRecord(*value).is_structured());
    *count = static_cast<UINT>(ReadRecord(*value).size());
    return S_OK;
}

HRESULT CJsonService::SetItem(JsonRecord* value, UINT index, const JsonRecord* item)
{
    RETURN_HR_IF(E_POINTER, !value || !item);
    return Guarded([&] {
        // Copied before the edit, as both parameters may be the same record. An index past the end
        // fills the gap with nulls: index 3 in an array of one item makes it four long.
        Json copy = ReadRecord(*item);
        Editable(*value, Json::value_t::array)[index] = std::move(copy);
        return S_OK;
    });
}

HRESULT CJsonService::SetMember(JsonRecord* value, const JsonRecord* key, const JsonRecord* item)
{
    RETURN_HR_IF(E_POINTER, !value || !key || !item);
    return Guarded([&] {
        const Json& keyValue = ReadRecord(*key);
        // A key that is not a string is named by its JSON text, so 7 becomes "7".
        const std::string name = keyValue.is_string() ? keyValue.get<std::string>() : ToJsonText(keyValue);
        Json copy = ReadRecord(*item);
        Editable(*value, Json::value_t::object)[name] = std::move(copy);
        return S_OK;
    });
}

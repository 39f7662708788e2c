#include "JsonValue.h"

#include "module/html/JsonEngine.h"

#include <cf/ErrorReport.h>
#include <cf/Text.h>

#include <stdexcept>

namespace
{
constexpr UINT RESERVED = 0;
constexpr HRESULT HR_BAD_STRING_LENGTH = HRESULT(0x80080011);

CStringW FromValidUtf8(std::string_view utf8)
{
    const auto size = static_cast<int>(utf8.size());
    if (size > 0 && !MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), size, nullptr, 0))
        throw std::range_error("bad conversion");
    return FromUtf8(utf8);
}

std::optional<int> ReadInt(json::value copy)
{
    int number = 0;
    return copy.Engine().Call(&IJsonEngine::GetInt, &copy, &number) == S_OK ? std::optional(number) : std::nullopt;
}
} // namespace

namespace json
{
// Tied to the service although it is empty, because the engine may write a script's result straight into it.
value::value() noexcept
{
    Guarded([&] { Engine(); });
}

value::value(int number) : value(number, JsonKind::Int) {}

value::value(int number, JsonKind kind)
{
    Engine().Call(&IJsonEngine::SetInt, this, number, kind, RESERVED);
}

value::value(const wchar_t* text)
{
    SetText(text ? text : L"", JsonStringMode::Plain);
}

value::value(const CStringW& text)
{
    SetText(text.View(), JsonStringMode::Plain);
}

value::value(const wchar_t* text, size_t length)
{
    SetText({text, length}, JsonStringMode::Symbol);
}

value::value(const char* utf8)
{
    SetText(FromValidUtf8(utf8 ? utf8 : "").View(), JsonStringMode::Symbol);
}

value::value(const JsonRecord& record)
{
    Engine().Call(&IJsonEngine::Copy, this, &record);
}

// The record starts empty and the engine copies the contents into it: a copy of the bare record would share them
// without counting.
value::value(const value& other) noexcept : JsonRecord() // NOLINT(bugprone-copy-constructor-init)
{
    Share(other);
}

value::value(value&& other) noexcept : value(other)
{
    other.Clear();
}

value& value::operator=(value other) noexcept
{
    Clear();
    Share(other);
    return *this;
}

value::~value()
{
    Clear();
}

void value::CopyTo(JsonRecord& record) const
{
    GetJsonEngine()->Call(&IJsonEngine::Copy, &record, this);
}

const CJsonEngine& value::Engine()
{
    if (!m_spEngine || !m_spEngine->IsLoaded())
    {
        m_spEngine = GetJsonEngine();
        m_spEngine->Call(&IJsonEngine::Init, this);
    }
    return *m_spEngine;
}

void value::SetText(std::wstring_view text, JsonStringMode mode)
{
    if (text.size() > UINT_MAX)
        cf::CErrorReport(HR_BAD_STRING_LENGTH, L"Invalid string length!");
    else
        Engine().Call(&IJsonEngine::SetString, this, text.data(), static_cast<UINT>(text.size()), mode);
}

void value::Share(const value& other) noexcept
{
    if (!other.m_spEngine)
        return;

    m_spEngine = other.m_spEngine;
    m_spEngine->Call(&IJsonEngine::Init, this);
    m_spEngine->Call(&IJsonEngine::Copy, this, &other);
}

void value::Clear() noexcept
{
    if (m_spEngine)
        m_spEngine->Call(&IJsonEngine::Clear, this);
}

value array(std::initializer_list<value> items)
{
    value result;
    for (UINT index = 0; const value& item : items)
        JsonSetItem(result, index++, item);
    return result;
}

value object(std::initializer_list<std::pair<value, value>> members)
{
    value result;
    for (const auto& [key, item] : members)
        JsonSetMember(result, key, item);
    return result;
}
} // namespace json

HRESULT JsonSetMember(json::value& object, const json::value& key, const json::value& item)
{
    return TraceIfFailed(object.Engine().Call(&IJsonEngine::SetMember, &object, &key, &item));
}

void JsonSetItem(json::value& array, UINT index, const json::value& item)
{
    TraceIfFailed(array.Engine().Call(&IJsonEngine::SetItem, &array, index, &item));
}

void JsonAppend(json::value& array, const json::value& item)
{
    UINT count = 0;
    array.Engine().Call(&IJsonEngine::GetCount, &array, &count);
    JsonSetItem(array, count, item);
}

json::value JsonFromBytes(std::span<const BYTE> bytes)
{
    json::value block;
    const auto size = static_cast<UINT>(bytes.size());
    TraceIfFailed(block.Engine().Call(&IJsonEngine::SetBytes, &block, bytes.data(), size, JsonKind::Bytes, RESERVED));
    return block;
}

int JsonToInt(const json::value& value, int fallback)
{
    return ReadInt(value).value_or(fallback);
}

bool JsonToBool(const json::value& value)
{
    return ReadInt(value) != 0;
}

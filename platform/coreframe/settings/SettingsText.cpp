#include "SettingsText.h"

#include <cf/Trace.h>

#include <charconv>

namespace cf::settings
{
namespace
{
constexpr std::string_view BYTE_ORDER_MARK = "\xEF\xBB\xBF";
constexpr std::string_view QWORD_PREFIX = "qword:";

template <class Number>
std::optional<Value> ParseNumber(std::string_view digits)
{
    Number number = 0;
    const char* end = digits.data() + digits.size();
    const auto parsed = std::from_chars(digits.data(), end, number);
    return parsed.ec == std::errc{} && parsed.ptr == end ? std::optional<Value>(number) : std::nullopt;
}

bool IsBetween(const CStringW& text, wchar_t open, wchar_t close)
{
    return text.GetLength() >= 2 && text.View().starts_with(open) && text.View().ends_with(close);
}

CStringW Inside(const CStringW& text)
{
    return text.Mid(1, text.GetLength() - 2);
}

std::optional<Value> ParseValue(const CStringW& text)
{
    if (IsBetween(text, L'"', L'"'))
        return Inside(text);
    const std::string number = ToUtf8(text);
    return number.starts_with(QWORD_PREFIX) ? ParseNumber<uint64_t>(number.substr(QWORD_PREFIX.size()))
                                            : ParseNumber<DWORD>(number);
}

// No element ends with a blank: each parent is written as a header too, which would lose it.
CStringW ParsePath(const CStringW& text)
{
    CStringW path;
    for (int position = 0; position >= 0;)
        path += L"\\" + text.Tokenize(L"\\", position).TrimRight();
    return NormalizedPath(path).TrimLeft();
}

bool ParseLine(const CStringW& line, CStringW& path, KeyTree& keys)
{
    // No name or text could be written back with it.
    if (line.View().find(L'\0') != std::wstring_view::npos)
        return false;
    if (line.IsEmpty() || line.View().starts_with(L';'))
        return true;

    Changes changes;
    if (IsBetween(line, L'[', L']'))
        path = ParsePath(Inside(line));
    else if (const int equals = line.Find(L'=');
             equals <= 0 || !(changes[line.Left(equals).Trim()] = ParseValue(line.Mid(equals + 1).Trim())))
        return false;

    ApplyChanges(keys, path, changes);
    return !path.IsEmpty();
}

CStringW PrintValue(const Value& value)
{
    if (const auto* number = std::get_if<DWORD>(&value))
        return Formatted(L"%lu", *number);
    if (const auto* number = std::get_if<uint64_t>(&value))
        return FromUtf8(QWORD_PREFIX) + Formatted(L"%I64u", *number);
    return L"\"" + std::get<CStringW>(value) + L"\"";
}
} // namespace

std::optional<KeyTree> ParseSettings(std::string_view bytes)
{
    const CStringW text = FromUtf8(bytes.substr(bytes.starts_with(BYTE_ORDER_MARK) ? BYTE_ORDER_MARK.size() : 0));
    KeyTree keys;
    CStringW path;
    for (int position = 0; position >= 0;)
    {
        if (const CStringW line = text.Tokenize(L"\r\n", position).Trim(); !ParseLine(line, path, keys))
        {
            TraceError(L"A malformed line in a settings file, under [%s]", path);
            return std::nullopt;
        }
    }
    return keys;
}

std::optional<std::string> PrintSettings(const KeyTree& keys)
{
    CStringW text;
    for (const auto& [path, values] : keys)
    {
        text.AppendFormat(L"[%s]\r\n", path);
        for (const auto& [name, value] : values)
            text.AppendFormat(L"%s=%s\r\n", name, PrintValue(value));
    }

    std::string bytes = ToUtf8(text);
    return ParseSettings(bytes) == keys ? std::optional(std::move(bytes)) : std::nullopt;
}

void ApplyChanges(KeyTree& keys, const CStringW& path, const Changes& changes)
{
    for (CStringW key = path; !key.IsEmpty() && keys.try_emplace(key).second;)
        key = key.Left(key.ReverseFind(L'\\'));

    for (const auto& [name, value] : changes)
    {
        NamedValues& values = keys[path];
        std::erase_if(values, [&](const auto& old) { return old.first.CompareNoCase(name) == 0; });
        if (value)
            values.emplace_back(name, *value);
    }
}
} // namespace cf::settings

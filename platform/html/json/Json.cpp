#include "Json.h"

#include <charconv>
#include <optional>

namespace
{
constexpr size_t ESCAPE_SIZE = 2;       // a backslash and what it escapes
constexpr size_t ESCAPED_UNIT_SIZE = 6; // \uXXXX

// The code unit of a \u escape that begins here, if one does.
std::optional<unsigned> EscapedUnit(std::string_view text, size_t at) noexcept
{
    constexpr size_t DIGITS = 4;
    constexpr int HEX = 16;
    if (text.substr(at, ESCAPE_SIZE) != R"(\u)" || text.size() < at + ESCAPED_UNIT_SIZE)
        return std::nullopt;
    const char* const digits = text.data() + at + ESCAPE_SIZE;
    unsigned unit = 0;
    if (std::from_chars(digits, digits + DIGITS, unit, HEX).ptr != digits + DIGITS)
        return std::nullopt;
    return unit;
}

bool IsHighSurrogate(std::optional<unsigned> unit) noexcept
{
    return unit && IS_HIGH_SURROGATE(*unit);
}

bool IsLowSurrogate(std::optional<unsigned> unit) noexcept
{
    return unit && IS_LOW_SURROGATE(*unit);
}

// Walks escape by escape, so that an escaped backslash followed by "ud" is left as it is, and pairs stay.
std::string WithoutSurrogates(std::string_view text)
{
    constexpr std::string_view REPLACEMENT = R"(\ufffd)";
    std::string result;
    result.reserve(text.size());
    for (size_t at = 0; at < text.size();)
    {
        if (text[at] != '\\')
        {
            result += text[at++];
            continue;
        }

        const auto unit = EscapedUnit(text, at);
        const auto keep = [&](size_t size) {
            result += text.substr(at, size);
            at += size;
        };
        if (IsHighSurrogate(unit) && IsLowSurrogate(EscapedUnit(text, at + ESCAPED_UNIT_SIZE)))
        {
            keep(2 * ESCAPED_UNIT_SIZE);
        }
        else if (IsHighSurrogate(unit) || IsLowSurrogate(unit))
        {
            result += REPLACEMENT;
            at += ESCAPED_UNIT_SIZE;
        }
        else
        {
            keep(ESCAPE_SIZE);
        }
    }
    return result;
}
} // namespace

Json ParseJson(std::string_view text)
{
    Json value = Json::parse(text, nullptr, false);
    return value.is_discarded() ? Json::parse(WithoutSurrogates(text)) : std::move(value);
}

std::string ToJsonText(const Json& value)
{
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

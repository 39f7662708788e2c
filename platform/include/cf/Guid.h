#pragma once

#include <atlstr.h>

#include <cstring>
#include <optional>
#include <string_view>

namespace cf
{
// Reads "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}", with digits in either case.
template <class Char>
constexpr std::optional<GUID> ParseGuid(std::basic_string_view<Char> text) noexcept
{
    constexpr std::string_view SHAPE = "{xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx}";
    if (text.size() != SHAPE.size())
        return std::nullopt;

    unsigned long long halves[2] = {};
    for (size_t index = 0, digits = 0; index < SHAPE.size(); ++index)
    {
        const int character = text[index];
        const int letter = character | ('a' - 'A');
        const bool isDigit = character >= '0' && character <= '9';
        if (SHAPE[index] != 'x' ? character != SHAPE[index] : !isDigit && (letter < 'a' || letter > 'f'))
            return std::nullopt;
        if (SHAPE[index] == 'x')
        {
            auto& half = halves[digits++ / 16];
            half = half << 4 | static_cast<unsigned>(isDigit ? character - '0' : letter - 'a' + 10);
        }
    }

    GUID guid{
        static_cast<DWORD>(halves[0] >> 32), static_cast<WORD>(halves[0] >> 16), static_cast<WORD>(halves[0]), {}};
    for (int index = 0; index < 8; ++index)
        guid.Data4[index] = static_cast<BYTE>(halves[1] >> (56 - 8 * index));
    return guid;
}

// Braced, in upper case.
CStringW GuidToString(const GUID& guid);

// Throws when the system cannot make one.
GUID NewGuid();

struct GuidLess
{
    bool operator()(const GUID& left, const GUID& right) const noexcept
    {
        return std::memcmp(&left, &right, sizeof(GUID)) < 0;
    }
};
} // namespace cf

// A mistyped id does not compile.
consteval GUID operator""_guid(const char* text, size_t length)
{
    return cf::ParseGuid(std::string_view(text, length)).value();
}

inline constexpr GUID NULL_ID{};

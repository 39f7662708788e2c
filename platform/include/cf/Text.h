#pragma once

#include <atlstr.h>

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// What is not valid in the one encoding becomes U+FFFD in the other.
std::string ToUtf8(std::wstring_view text);
CStringW FromUtf8(std::string_view text);

inline std::string ToUtf8(const CStringW& text)
{
    return ToUtf8(text.View());
}

inline std::string ToUtf8(const wchar_t* text)
{
    return ToUtf8(std::wstring_view(text ? text : L""));
}

// Two lower-case digits a byte.
std::string ToHex(std::span<const BYTE> bytes);

// Nothing unless the text is pairs of digits, in either case.
std::optional<std::vector<BYTE>> FromHex(std::string_view digits);

// CStringW::Format as an expression.
template <class... Args>
CStringW Formatted(const wchar_t* format, const Args&... args)
{
    CStringW text;
    text.Format(format, args...);
    return text;
}

// CStringW::FormatMessage as an expression.
template <class... Args>
CStringW FormattedMessage(const wchar_t* format, const Args&... args)
{
    CStringW text;
    text.FormatMessage(format, args...);
    return text;
}

struct NoCaseLess
{
    bool operator()(const CStringW& left, const CStringW& right) const noexcept
    {
        return left.CompareNoCase(right) < 0;
    }
};

#include "module/TextUtilities.h"

#include <cf/Guard.h>
#include <cf/Text.h>

#include <charconv>

namespace
{
constexpr size_t MAX_URL_BYTES = 2083;
constexpr size_t ESCAPE_DIGITS = 2;

// Zero for anything but two hexadecimal digits.
char EscapedByte(std::string_view digits)
{
    unsigned byte = 0;
    const char* end = std::from_chars(digits.data(), digits.data() + digits.size(), byte, 16).ptr;
    return static_cast<size_t>(end - digits.data()) == ESCAPE_DIGITS ? static_cast<char>(byte) : '\0';
}
} // namespace

std::optional<std::string> UrlDecode(std::string_view text)
{
    std::string bytes;
    for (size_t index = 0; index < text.size(); ++index)
    {
        const bool isEscape = text[index] == '%';
        const char byte = isEscape ? EscapedByte(text.substr(index + 1, ESCAPE_DIGITS)) : text[index];
        if (byte == '\0' || bytes.size() == MAX_URL_BYTES)
            return std::nullopt;

        bytes += byte;
        index += isEscape ? ESCAPE_DIGITS : 0;
    }
    return bytes;
}

bool DecodeUrlText(const CStringW& source, CStringW& out) noexcept
{
    return Guarded([&] {
        const auto bytes = UrlDecode(ToUtf8(source));
        if (bytes)
            out = FromUtf8(*bytes);
        else
            TraceError(L"A text of %d characters cannot be decoded as an address", source.GetLength());
        return bytes.has_value();
    });
}

CStringW TextOfRegistryValue(std::span<const BYTE> data)
{
    const std::wstring_view text(reinterpret_cast<const wchar_t*>(data.data()), data.size() / sizeof(wchar_t));
    return CStringW(text.substr(0, text.find(L'\0')));
}

CStringW ToHexString(std::span<const BYTE> bytes)
{
    return FromUtf8(ToHex(bytes));
}

CStringW StripLongPathPrefix(const CStringW& path)
{
    constexpr int PREFIX_LENGTH = 4;
    if (!path.View().starts_with(LR"(\\?\)") && !path.View().starts_with(LR"(\??\)"))
        return path;

    const CStringW rest = path.Mid(PREFIX_LENGTH);
    const bool isNetworkPath = rest.Left(PREFIX_LENGTH).CompareNoCase(LR"(UNC\)") == 0;
    return isNetworkPath ? LR"(\\)" + rest.Mid(PREFIX_LENGTH) : rest;
}

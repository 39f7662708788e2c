#include <cf/Text.h>

#include <charconv>

#include <cf/Guid.h>

#include <atlexcept.h>

#include <objbase.h>

std::string ToUtf8(std::wstring_view text)
{
    const auto length = static_cast<int>(text.size());
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), length, nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), length, bytes.data(), size, nullptr, nullptr);
    return bytes;
}

CStringW FromUtf8(std::string_view bytes)
{
    const auto size = static_cast<int>(bytes.size());
    const int length = MultiByteToWideChar(CP_UTF8, 0, bytes.data(), size, nullptr, 0);
    std::wstring text(static_cast<size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, bytes.data(), size, text.data(), length);
    return text;
}

CStringW cf::GuidToString(const GUID& guid)
{
    const BYTE* tail = guid.Data4;
    return Formatted(L"{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}", guid.Data1, guid.Data2, guid.Data3, tail[0],
                     tail[1], tail[2], tail[3], tail[4], tail[5], tail[6], tail[7]);
}

GUID cf::NewGuid()
{
    GUID guid;
    if (const HRESULT result = CoCreateGuid(&guid); FAILED(result))
        AtlThrow(result);
    return guid;
}

std::string ToHex(std::span<const BYTE> bytes)
{
    constexpr std::string_view DIGITS = "0123456789abcdef";
    std::string hex;
    for (const BYTE byte : bytes)
        hex.append({DIGITS[byte / DIGITS.size()], DIGITS[byte % DIGITS.size()]});
    return hex;
}

std::optional<std::vector<BYTE>> FromHex(std::string_view digits)
{
    if (digits.size() % 2 != 0)
        return std::nullopt;

    std::vector<BYTE> bytes(digits.size() / 2);
    for (size_t index = 0; index < bytes.size(); ++index)
    {
        const char* pair = digits.data() + 2 * index;
        if (std::from_chars(pair, pair + 2, bytes[index], 16).ptr != pair + 2)
            return std::nullopt;
    }
    return bytes;
}

#pragma once

#include <atlstr.h>

#include <optional>
#include <span>
#include <string>
#include <string_view>

// Replaces each %XX by its byte. Nothing for a broken escape, for %00, and for more bytes than an address may have.
std::optional<std::string> UrlDecode(std::string_view text);

// The same with the bytes read as UTF-8. A failure is traced and leaves `out` as it was; `out` may be `source`.
bool DecodeUrlText(const CStringW& source, CStringW& out) noexcept;

// The text of a string value of the registry, up to its first zero. Its data need not end in one: any program may
// write a value without it.
CStringW TextOfRegistryValue(std::span<const BYTE> data);

// Two lower-case digits a byte.
CStringW ToHexString(std::span<const BYTE> bytes);

// Removes "\\?\" or "\??\". A network path comes out as "\\server\share", with or without such a prefix.
CStringW StripLongPathPrefix(const CStringW& path);

#pragma once

#include <cf/Guard.h>

#include <nlohmann/json.hpp>

// What the plugins share to read their data files.
namespace jsondata
{
using Json = nlohmann::json;

inline constexpr HRESULT HR_MALFORMED_DATA = Win32Result(ERROR_INVALID_DATA);

// Runs a body that reads JSON. A value of the wrong shape throws, and that becomes a traced failure.
template <class Body>
HRESULT ReadingJson(Body&& body, std::source_location where = std::source_location::current()) noexcept
{
    return Guarded(HR_MALFORMED_DATA, std::forward<Body>(body), where);
}

// A discarded value for text that is malformed, or nested deeper than any data of ours: values are copied and
// printed by recursion, and a hostile file must not overflow the stack.
Json ParseJson(std::string_view text);

// A JSON object from a path with variables. A file that is not there reads as an empty object.
HRESULT LoadDataFile(const wchar_t* path, Json& data);

// The member as an array or an object; an empty one when it is absent. Each throws for another kind of value.
const Json::array_t& ArrayAt(const Json& object, const char* name);
const Json& ObjectAt(const Json& object, const char* name);

// Throws for anything but a whole number that fits.
template <class Number>
Number ToNumber(const Json& value)
{
    if (!value.is_number_unsigned() || value.get<uint64_t>() > std::numeric_limits<Number>::max())
        throw std::out_of_range("not a number in range: " + value.dump());
    return value.get<Number>();
}

// "2025-03-01" or "2025-03-01T14:30:00Z", in UTC. Throws for anything else.
uint64_t ParseFileTime(const Json& value);
} // namespace jsondata

#include "JsonData.h"

#include <cf/Paths.h>

#include <bit>
#include <cstdio>

namespace jsondata
{
Json ParseJson(std::string_view text)
{
    constexpr int MAX_DEPTH = 64;

    // Once too deep, nothing more is kept, so that the nesting is not even built.
    bool isTooDeep = false;
    const auto keep = [&](int depth, Json::parse_event_t, Json&) {
        isTooDeep = isTooDeep || depth > MAX_DEPTH;
        return !isTooDeep;
    };
    Json value = Json::parse(text, keep, false);
    return isTooDeep ? Json(Json::value_t::discarded) : value;
}

HRESULT LoadDataFile(const wchar_t* path, Json& data)
{
    const auto expanded = cf::ExpandPathVariable(path);
    RETURN_HR_IF(E_UNEXPECTED, !expanded);

    std::string text;
    const HRESULT read = cf::ReadWholeFile(*expanded, text);
    const bool isAbsent = read == HR_FILE_NOT_FOUND || read == Win32Result(ERROR_PATH_NOT_FOUND);
    RETURN_HR_IF(read, FAILED(read) && !isAbsent);

    data = isAbsent ? Json::object() : ParseJson(text);
    if (data.is_object())
        return S_OK;
    TraceError(L"%s is not a JSON object", *expanded);
    return HR_MALFORMED_DATA;
}

const Json::array_t& ArrayAt(const Json& object, const char* name)
{
    static const Json::array_t none;
    return object.contains(name) ? object[name].get_ref<const Json::array_t&>() : none;
}

const Json& ObjectAt(const Json& object, const char* name)
{
    static const Json none = Json::object();
    const Json& member = object.contains(name) ? object[name] : none;
    if (!member.is_object())
        throw std::invalid_argument(std::string("not an object: ") + name);
    return member;
}

uint64_t ParseFileTime(const Json& value)
{
    constexpr int DATE_FIELDS = 3, DATE_AND_TIME_FIELDS = 6;

    SYSTEMTIME time{};
    FILETIME fileTime;
    const int fields = std::sscanf(value.get<std::string>().c_str(), "%4hu-%2hu-%2huT%2hu:%2hu:%2hu", &time.wYear,
                                   &time.wMonth, &time.wDay, &time.wHour, &time.wMinute, &time.wSecond);
    if ((fields != DATE_FIELDS && fields != DATE_AND_TIME_FIELDS) || !SystemTimeToFileTime(&time, &fileTime))
        throw std::invalid_argument("not a time: " + value.dump());
    return std::bit_cast<uint64_t>(fileTime);
}
} // namespace jsondata

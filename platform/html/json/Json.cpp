#include "Json.h"

namespace
{
std::string WithoutSurrogates(std::string text)
{
    constexpr std::string_view REPLACEMENT = R"(\ufffd)";
    for (size_t at = text.find(R"(\ud)"); at != text.npos; at = text.find(R"(\ud)", at + 1))
        text.replace(at, REPLACEMENT.size(), REPLACEMENT);
    return text;
}
} // namespace

Json ParseJson(std::string_view text)
{
    Json value = Json::parse(text, nullptr, false);
    return value.is_discarded() ? Json::parse(WithoutSurrogates(std::string(text))) : std::move(value);
}

std::string ToJsonText(const Json& value)
{
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

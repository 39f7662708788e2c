#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

using Json = nlohmann::json;

// Both put U+FFFD for what is not Unicode, which callers' texts and page scripts can produce.
// ParseJson throws for text that is not JSON.
Json ParseJson(std::string_view text);
std::string ToJsonText(const Json& value);

#pragma once

#include <string>
#include <string_view>

std::string ToBase64(std::string_view bytes);

// Stops at the padding, or at any other character outside the alphabet.
std::string FromBase64(std::string_view text);

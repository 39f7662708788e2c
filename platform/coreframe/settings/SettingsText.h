#pragma once

#include "Store.h"

// The text of a settings file, in UTF-8:
//
//   ; a comment
//   [Key\Subkey]
//   Count=12
//   Time=qword:1700000000
//   Name="text up to the line's last quotation mark"
namespace cf::settings
{
// Every key by its path, the parents of each key included.
using KeyTree = std::map<CStringW, NamedValues, NoCaseLess>;

// Nothing when a line is malformed: half a policy is worse than none.
std::optional<KeyTree> ParseSettings(std::string_view text);

// Nothing when a name or a text could not be read back as it is.
std::optional<std::string> PrintSettings(const KeyTree& keys);

void ApplyChanges(KeyTree& keys, const CStringW& path, const Changes& changes);
} // namespace cf::settings

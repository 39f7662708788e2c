#pragma once

#include "strings/SuiteStrings.h"

#include <atlstr.h>

#include <optional>

// A text of the suite's shared resource file "gsRes.loc", which only rare failures need. Nothing, with a trace,
// when the file or the text is missing.
std::optional<CStringW> LoadSuiteString(UINT id);

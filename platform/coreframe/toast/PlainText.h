#pragma once

#include <atlstr.h>

namespace cf
{
// What a notification's markup says: without its tags, and with a line for each of its blocks.
CStringW PlainTextOf(std::wstring_view markup);
} // namespace cf

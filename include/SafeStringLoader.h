#pragma once

#include <cf/Text.h>

// Texts come from the first resource module that holds the id with a text that is not empty. Any thread may call.

// False, with a trace and `out` unchanged, when no module holds the id.
bool SafeLoadString(CStringW& out, UINT id) noexcept;

// Empty when no module holds the id.
CStringW SafeLoadStringById(UINT id) noexcept;

// From the first module of the search list alone, for texts that no later module may supply. Empty when it has none.
CStringW LoadFirstModuleString(UINT id) noexcept;

// A printf template of the resources, filled in as plain text. For markup there is Markup::Load.
template <class... Args>
CStringW FormatStringById(UINT id, const Args&... args)
{
    return Formatted(SafeLoadStringById(id), args...);
}

// The same for a message template (%1, %2!d!).
template <class... Args>
CStringW FormatMessageById(UINT id, const Args&... args)
{
    return FormattedMessage(SafeLoadStringById(id), args...);
}

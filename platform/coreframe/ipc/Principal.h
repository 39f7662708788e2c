#pragma once

#include <atlstr.h>

#include <optional>

namespace cf::ipc
{
// Whom a process works for. Two processes may talk only when this is the same for both.
struct Principal
{
    CStringW userSid;
    DWORD session = 0;

    bool operator==(const Principal&) const = default;
};

// Nothing when the process has gone or may not be asked.
std::optional<Principal> PrincipalOf(DWORD processId);
} // namespace cf::ipc

#pragma once

#include <atlstr.h>

namespace cf
{
struct Balloon
{
    CStringW title;
    CStringW text;
    HWND window; // comes to the front when the user selects the balloon; may be anything else
};

// Returns when the shell has taken it. A thread of its own keeps it up until the shell or the user ends it.
HRESULT ShowBalloon(const Balloon& balloon);
} // namespace cf

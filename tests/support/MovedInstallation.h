#pragma once

#include <atlstr.h>

#include <optional>

// A copy of the installation that the library takes for its own while it lives, made of links to the installed files,
// except that a file of its folder may be replaced by a copy of another. The framework stays where it is, so that its
// unsigned libraries, such as cfSet.dll, lie outside the installation then: the framework's verifier no longer trusts
// them.
class CMovedInstallation
{
public:
    struct Replacement
    {
        const wchar_t* name;
        CStringW file;
    };

    explicit CMovedInstallation(const CStringW& folder, std::optional<Replacement> replacement = {});
    ~CMovedInstallation();

    CMovedInstallation(const CMovedInstallation&) = delete;
    CMovedInstallation& operator=(const CMovedInstallation&) = delete;
};

#include "FrameworkLibrary.h"

#include "module/FrameworkLibraryLocator.h"

#include <atlexcept.h>
#include <cf/CfLib.h>
#include <cf/Guard.h>
#include <cf/Paths.h>

#include <delayimp.h>

namespace
{
constexpr const char* FRAMEWORK_LIBRARY = "cfLib.dll";
constexpr const wchar_t* FRAMEWORK_LIBRARY_FILE = L"cfLib.dll";

// Resolves all of the base library's imports at once, from an isolated installation's own copy if there is one.
// It runs under the system loader's lock, before any other code of this library.
class CFrameworkLibrary
{
public:
    CFrameworkLibrary() noexcept
    {
        m_bLoaded = Guarded([this] { return LoadFrameworkLibrary(); });
    }

    bool IsLoaded() const noexcept { return m_bLoaded; }

    // An isolated installation's own copy, or else the copy that the process has loaded, that lies beside its
    // program or among the system's libraries. Not the system's whole search, which also tries the current folder
    // and PATH, where anybody may leave a library of that name.
    HMODULE Load() const
    {
        const auto path = m_isolation ? LocateFrameworkLibrary(*m_isolation) : std::nullopt;
        if (const HMODULE isolated = path ? LoadLibraryExW(*path, nullptr, LOAD_WITH_ALTERED_SEARCH_PATH) : nullptr)
            return isolated;
        return LoadLibraryExW(FRAMEWORK_LIBRARY_FILE, nullptr, LOAD_LIBRARY_SEARCH_DEFAULT_DIRS);
    }

private:
    bool LoadFrameworkLibrary()
    {
        m_isolation = ReadIsolation(cf::GetModulePath(ThisModule()).value_or(L""));
        if (FAILED(__HrLoadAllImportsForDll(FRAMEWORK_LIBRARY)))
            return false;

        if (m_isolation)
        {
            SetIsolationSilo(m_isolation->silo);
            SetIsolationRegistryHive(m_isolation->hive);
            SetIsolationRegistryView(m_isolation->viewFlag);
        }
        return true;
    }

    std::optional<Isolation> m_isolation;
    bool m_bLoaded = false;
};

[[gnu::init_priority(102)]] CFrameworkLibrary g_frameworkLibrary;

FARPROC WINAPI LoadFrameworkLibraryHook(unsigned notification, DelayLoadInfo* info)
{
    if (notification != dliNotePreLoadLibrary || _stricmp(info->szDll, FRAMEWORK_LIBRARY) != 0)
        return nullptr;

    // A null answer would hand the search back to the system.
    const HMODULE library = Guarded([] { return g_frameworkLibrary.Load(); });
    if (!library)
        AtlThrow(LastErrorResult());
    return reinterpret_cast<FARPROC>(library);
}

// Without this hook, a missing library or import raises a structured exception that would end the host.
FARPROC WINAPI FailDelayLoad(unsigned, DelayLoadInfo* info)
{
    AtlThrow(Win32Result(info->dwLastError));
}
} // namespace

extern "C"
{
PfnDliHook __pfnDliNotifyHook2 = LoadFrameworkLibraryHook;
PfnDliHook __pfnDliFailureHook2 = FailDelayLoad;
}

bool IsFrameworkLibraryLoaded() noexcept
{
    return g_frameworkLibrary.IsLoaded();
}

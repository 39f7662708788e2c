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

    // Null leaves the search to the system.
    HMODULE LoadIsolatedCopy() const
    {
        const auto path = m_isolation ? LocateFrameworkLibrary(*m_isolation) : std::nullopt;
        return path ? LoadLibraryExW(*path, nullptr, LOAD_WITH_ALTERED_SEARCH_PATH) : nullptr;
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
    return reinterpret_cast<FARPROC>(Guarded([] { return g_frameworkLibrary.LoadIsolatedCopy(); }));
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

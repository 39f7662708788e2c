#pragma once

#include "module/ModuleLoader.h"

#include <cf/Paths.h>
#include <kvelt/RealtimeProtection.h>

// Looks at a suspect file without setting off the real-time protection. Once loaded, any thread may use it.
class CFileInspector
{
public:
    // A plugin that loads but yields no object is no failure: the file checks then go on without it. One that does
    // not load, or refuses, fails the card.
    OBJRESULT Load();

    // A file in the assembly cache does not count, because Explorer cannot show it.
    bool FileIsPresent(const CStringW& path) const;

    template <class Step>
    auto InFileCheck(Step step) const
    {
        const cf::CFileAccessScope noErrorBoxes;
        if (m_spProtection)
            m_spProtection->EnterFileCheck();
        const ScopeExit leave([&] {
            if (m_spProtection)
                m_spProtection->LeaveFileCheck();
        });
        return step();
    }

private:
    CTrustedModuleLoader m_loader{{SuiteFolder::Install64, REALTIME_PROTECTION_FILE}};
    Ref<IRealtimeProtection> m_spProtection;
};

bool IsInAssemblyCache(const CStringW& path);

// Up to and including the last backslash; empty when there is none.
CStringW FolderOf(const CStringW& path);

/*
 * Finds the localized resource file in the folder that %MUIDIR% stands for, loads it for this one
 * call and takes the string from it.
 */
#include "appcard/services/SuiteStrings.h"

#include <cf/Paths.h>
#include <cf/Trace.h>

std::optional<CStringW> LoadSuiteString(UINT id)
{
    const auto folder = cf::ExpandPathVariable(L"%MUIDIR%");
    const auto file = folder ? cf::FindLocalizedFile(*folder, L"gsRes.loc") : std::nullopt;

    cf::CResourceDll resources;
    auto text = file && resources.Load(file->path) ? resources.GetString(id) : std::nullopt;
    if (!text)
        TraceError(L"The suite's string %u cannot be loaded", id);
    return text;
}

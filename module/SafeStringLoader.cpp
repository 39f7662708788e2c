#include "SafeStringLoader.h"

#include <atlbase.h>
#include <cf/Guard.h>
#include <cf/Paths.h>

bool SafeLoadString(CStringW& out, UINT id) noexcept
{
    std::optional<CStringW> text;
    Guarded([&] {
        _AtlBaseModule.FindInstance(
            [&](HMODULE module) { return (text = cf::LoadModuleString(module, id)).has_value(); });
    });

    if (text)
        out = std::move(*text);
    else
        TraceError(L"No resource module holds the string %u", id);
    return text.has_value();
}

CStringW SafeLoadStringById(UINT id) noexcept
{
    CStringW text;
    SafeLoadString(text, id);
    return text;
}

CStringW LoadFirstModuleString(UINT id) noexcept
{
    return Guarded([&] { return cf::LoadModuleString(_AtlBaseModule.GetHInstanceAt(0), id).value_or(L""); });
}

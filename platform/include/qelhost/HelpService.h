#pragma once

#include <cf/Values.h>

inline constexpr const wchar_t* HELP_SERVICE_FILE = L"qelhost.dll";

// The only flags that callers pass to OpenUrl.
inline constexpr DWORD OPENURL_DEFAULT_FLAGS = 7;

// The help and support service. Its interface id is its object id too.
struct IHelpService : cf::IObject
{
    static constexpr GUID ID = "{D39CDD03-852C-4CB5-BB2E-3BD006452C48}"_guid;

    virtual HRESULT ShowHelpTopic(cf::IValueObject* topic) = 0;

    // Web addresses only: anything else could start a program.
    virtual HRESULT OpenUrl(const wchar_t* address, DWORD flags) = 0;
};

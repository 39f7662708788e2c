#pragma once

#include <cf/Object.h>

inline constexpr const wchar_t* REALTIME_PROTECTION_FILE = L"Kvelt64.dll";

// The real-time protection plugin. Its interface id is its object id too.
struct IRealtimeProtection : cf::IObject
{
    static constexpr GUID ID = "{3FBFA03C-4417-4069-AEB4-19A75A170744}"_guid;

    // Between the two, the calling thread may look at a suspect file without setting off a scan. Pairs may nest.
    virtual HRESULT EnterFileCheck() = 0;
    virtual HRESULT LeaveFileCheck() = 0;
};

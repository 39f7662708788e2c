#pragma once

#include <cf/Values.h>

// The exclusion objects of the community data plugin PXW.dll. Each object's id is that of its interface.

// The programs for which no performance alert is raised.
inline constexpr DWORD EXCLUSIONS_PERFORMANCE = 0x700;

struct IExclusionEntry : cf::IObject
{
    static constexpr GUID ID = "{D422EA43-33BE-488E-AF19-FA2B865B1085}"_guid;

    virtual HRESULT SetPath(const wchar_t* path) = 0;
    virtual HRESULT GetPath(cf::IValueObject** out) = 0;
    virtual HRESULT SetName(const wchar_t* name) = 0;
    virtual HRESULT GetName(cf::IValueObject** out) = 0;
};

// Lists of entries, by kind. A list may also hold items that are no entries; they belong to other users of the store.
struct IExclusionStore : cf::IObject
{
    static constexpr GUID ID = "{2081000C-6600-44AF-8C39-541FBE165FFF}"_guid;

    // Reads what is stored now, and forgets what has not been saved.
    virtual HRESULT Open() = 0;
    virtual HRESULT Save() = 0;

    // A copy; HR_NOT_FOUND when there is no list of that kind.
    virtual HRESULT GetList(DWORD kind, cf::IObjectList** out) = 0;
    virtual void Reserved() {}
    virtual HRESULT SetList(DWORD kind, cf::IObjectList* list) = 0;
};

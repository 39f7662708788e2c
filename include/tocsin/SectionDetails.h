#pragma once

#include <cf/CountedObject.h>

#include <vector>

// One group of what a threat touched, such as its files. The title is text; the items are markup.
struct DetailSection
{
    DWORD number = 0;
    CStringW title;
    std::vector<CStringW> items;
};

class CSectionListData final : public CCountedObjectBase
{
public:
    std::vector<DetailSection> m_sections;
};

// The object under CARDPROP_SECTIONDETAILS.
struct ISectionDetails : cf::IObject
{
    static constexpr GUID ID = "{189D0C30-42B6-432C-B8DE-D9F1AA8C1452}"_guid;

    // Takes a copy.
    virtual HRESULT SetData(CSectionListData* source) = 0;

    // The list itself, or E_POINTER before SetData. What `out` held is released, so it must be initialised.
    virtual HRESULT GetData(CSectionListData** out) = 0;

    virtual cf::IModuleLifetime* GetModuleLifetime() = 0;
    virtual void SetModuleLifetime(cf::IModuleLifetime* manager) = 0;
    virtual OBJRESULT AttachModuleLifetime(cf::IModuleLifetime* manager) = 0;
};

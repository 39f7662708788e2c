#pragma once

#include <cf/Object.h>

struct HtmlResource
{
    HMODULE module = nullptr;
    HRSRC resource = nullptr;
};

// Says which module holds a resource. It is a part of its document and has no count of its own.
struct IHtmlResourceFinder
{
    virtual bool FindHtmlResource(const wchar_t* name, const wchar_t* type, LANGID language, HtmlResource* found) = 0;
};

// Takes a copy of one resource for the page. Names and types may be MAKEINTRESOURCE numbers.
struct IHtmlResourceLoader : cf::IObject
{
    static constexpr GUID ID = "{E7058C2B-96DA-4F31-A4C7-3B1E8D5060F2}"_guid;

    virtual HRESULT Load(const wchar_t* name, const wchar_t* type, LANGID language, IHtmlResourceFinder* finder) = 0;
    virtual HRESULT LoadFromFile(const wchar_t* modulePath, const wchar_t* name, const wchar_t* type,
                                 LANGID language) = 0;
};

struct IHtmlResourceLoaderFactory : cf::IObject
{
    static constexpr GUID ID = "{1C94B6F8-3D27-4B6E-90A1-F45C27E8D3B5}"_guid;

    virtual HRESULT CreateLoader(IHtmlResourceLoader** out) = 0;
};

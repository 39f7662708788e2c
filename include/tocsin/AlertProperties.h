#pragma once

#include "tocsin/AlertInterfaces.h"
#include "tocsin/AlertOptions.h"
#include "tocsin/AlertTypes.h"

// The property bag of a popup alert, which its document takes through IAlertData. It holds the ALERTOPT_ keys too.

// The window.
inline constexpr Property<DWORD> ALERTPROP_DISPLAYPARAM{2001}; // the low half of an ALERTPLACE_ value
inline constexpr Property<HMODULE> ALERTPROP_ICONMODULE{2009};
inline constexpr Property<DWORD> ALERTPROP_ICONID{2017};
inline constexpr Property<DWORD> ALERTPROP_WIDTH{2013};
inline constexpr Property<CStringW> ALERTPROP_CAPTION{2025};
inline constexpr Property<CStringW> ALERTPROP_CUSTOMFOLDER{2036};

// The banner.
inline constexpr Property<AlertType> ALERTPROP_ALERTTYPE{2011};
inline constexpr Property<CStringW> ALERTPROP_THREATAREAHTML{2024};
inline constexpr Property<HMODULE> ALERTPROP_FGIMAGEMODULE{2007};
inline constexpr Property<DWORD> ALERTPROP_FGIMAGEID{2015};
inline constexpr Property<HMODULE> ALERTPROP_BGIMAGEMODULE{2008};
inline constexpr Property<DWORD> ALERTPROP_BGIMAGEID{2016};

// The content.
inline constexpr Property<CStringW> ALERTPROP_TITLE{2018};
inline constexpr Property<CStringW> ALERTPROP_BRIEFDESCRIPTION{2019};
inline constexpr Property<CStringW> ALERTPROP_DETAILEDDESCRIPTION{2021};
inline constexpr Property<bool> ALERTPROP_DETAILSAFTERTABLE{2005}; // true when absent
inline constexpr ListProperty ALERTPROP_ITEMS{2029};               // of IPopupAlertLink

// The controls. The layout and the default button are stored one higher than their enumerators, so 0 is "not set".
inline constexpr Property<CStringW> ALERTPROP_PROMPTTEXT{2023};
inline constexpr ListProperty ALERTPROP_ACTIONS{2030}; // of IPopupAlertAction
inline constexpr Property<int> ALERTPROP_ACTIONINDEX{2010};
inline constexpr Property<CStringW> ALERTPROP_CHECKBOXLABEL{2020};
inline constexpr Property<bool> ALERTPROP_CHECKBOXCHECKED{2003};
inline constexpr Property<CStringW> ALERTPROP_HELPLINKTEXT{2022};
inline constexpr Property<bool> ALERTPROP_HASLINKCALLBACK{2035};
inline constexpr Property<int> ALERTPROP_BUTTONLAYOUT{2026};
inline constexpr Property<int> ALERTPROP_DEFAULTBUTTON{2027};

// Kept for the caller; the page shows none of them.
inline constexpr Property<bool> ALERTPROP_CALLERFLAG{2004};
inline constexpr Property<HMODULE> ALERTPROP_RESOURCEMODULE{2006};
inline constexpr Property<DWORD> ALERTPROP_RESOURCEID{2014};

enum class AlertResponse : DWORD
{
    Ok = 0,
    Link = 1,
    Close = 3,
    TableLink = 4,
};

// The answer.
inline constexpr Property<Ref<IAlertResponseSink>> ALERTPROP_RESPONSESINK{2031};
inline constexpr Property<AlertResponse> ALERTPROP_RESPONSEKIND{2032};
inline constexpr Property<DWORD> ALERTPROP_SELECTEDACTION{2012};
inline constexpr Property<AlertButton> ALERTPROP_BUTTONCODE{2028};
inline constexpr Property<DWORD> ALERTPROP_LINKID{2037};
inline constexpr Property<CStringW> ALERTPROP_TABLELINKKEY{2033};
inline constexpr Property<DWORD> ALERTPROP_TABLELINKID{2034};

// The link id of a row that is no link.
inline constexpr DWORD ALERT_NO_LINK = 0xFFFFFFFF;

// One entry of the drop-down. Its interface id is its object id too.
struct IPopupAlertAction : cf::IObject
{
    static constexpr GUID ID = "{A1864961-4396-40E0-83C5-1B08ACDEE1BB}"_guid;

    virtual HRESULT SetText(const wchar_t* text) = 0;
    virtual HRESULT GetText(cf::IValueObject** out) = 0; // releases what `out` held
    virtual HRESULT SetCallbackId(DWORD kind) = 0;
    virtual HRESULT GetCallbackId(DWORD* kind) = 0;
};

// One row of the details table. Its interface id is its object id too.
struct IPopupAlertLink : cf::IObject
{
    static constexpr GUID ID = "{CDEF7C66-0522-494A-8761-FBCEF06EAA62}"_guid;

    virtual HRESULT SetKey(const wchar_t* key) = 0;
    virtual HRESULT GetKey(cf::IValueObject** out) = 0; // releases what `out` held
    virtual HRESULT SetValue(const wchar_t* value) = 0;
    virtual HRESULT GetValue(cf::IValueObject** out) = 0; // releases what `out` held
    virtual HRESULT SetLinkId(DWORD linkId) = 0;
    virtual HRESULT GetLinkId(DWORD* linkId) = 0;
    virtual HRESULT SetFilePath(bool filePath) = 0;
    virtual HRESULT GetFilePath(bool* filePath) = 0;
};

#pragma once

#include <cf/Values.h>

// What joins an alert of any form to its window's document and to its caller.

// Hears of each answer of the user. To a popup alert's OK or close, S_FALSE keeps the window open.
struct IAlertResponseSink : cf::IObject
{
    static constexpr GUID ID = "{47F55982-359C-41CD-BBDD-F93195D9BB44}"_guid;

    virtual HRESULT OnResponse(cf::IKeyValueCollection* response) = 0;
};

// An alert that can be put on screen: a popup alert or a notification.
struct IPopupAlert : cf::IObject
{
    static constexpr GUID ID = "{2D0E71F9-4590-4BC3-961C-6E83C21057B4}"_guid;

    // Returns when the window has closed. Only a notification reads the arguments, which may be null.
    virtual HRESULT Display(cf::IKeyValueCollection* arguments) = 0;
    virtual HRESULT Close() = 0;
    virtual HRESULT SetSink(IAlertResponseSink* sink) = 0;
    virtual HRESULT GetSink(IAlertResponseSink** out) = 0;
    virtual HRESULT SetAlertTypeGuid(const GUID& type) = 0;
    virtual HRESULT SetCollection(cf::IKeyValueCollection* options) = 0;
};

// The caller's owner object. A failure refuses the alert or ends it; E_NOTIMPL from the second is none.
struct IAlertOwnerCallback : cf::IObject
{
    virtual HRESULT OnAlertShowing(IPopupAlert* alert) = 0;
    virtual HRESULT OnAlertWindowCreated(HWND window) = 0;
};

struct IAlertOwner : cf::IObject
{
    static constexpr GUID ID = "{ACED9DCD-D72A-48E3-9F0D-3446A6BD090E}"_guid;

    virtual HRESULT SetOwner(IAlertOwnerCallback* owner) = 0;
};

// Takes the text that the page runs when RWM_RUNPAGECOMMANDS reaches its window.
struct IAlertCommands : cf::IObject
{
    static constexpr GUID ID = "{D0723F2B-83BD-45F7-906F-30D9FE0347D2}"_guid;

    virtual bool SetCommands(const wchar_t* commands) = 0;
};

// An alert answers with its parent window, a document with its own.
struct IAlertWindow : cf::IObject
{
    static constexpr GUID ID = "{AA6C12EF-214E-48B9-B661-53E8A3D889C5}"_guid;

    virtual HWND GetWindow() = 0;
};

// The properties from which a document fills its page. The popup alert's document has no GetData (E_NOTIMPL).
struct IAlertData : cf::IObject
{
    static constexpr GUID ID = "{E64B6FC3-C292-4C7A-83C3-96BE53CDFFA9}"_guid;

    virtual HRESULT SetData(cf::IKeyValueCollection* data) = 0;
    virtual HRESULT GetData(cf::IKeyValueCollection** out) = 0;
};

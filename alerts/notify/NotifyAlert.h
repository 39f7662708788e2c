#pragma once

#include "tocsin/AlertInterfaces.h"
#include "tocsin/NotifyBridge.h"

// The interfaces of the notify alert, besides IPopupAlert and IAlertCommands.

// Its class in an archive.
inline constexpr GUID OBJID_NotifyAlert = "{745641C5-FB58-4B3C-B3A2-B2745D6E37EE}"_guid;

// An empty alert with one reference; null when it cannot be made.
cf::IObject* CreateNotifyAlert();

// A setter answers E_ABORT, and leaves the window alone, when the value has not changed. A getter of a number
// answers E_FAIL when there is none; an absent text is empty. `option` is an ALERTOPT_ id.
struct INotifyAlertProperties : cf::IObject
{
    static constexpr GUID ID = "{EE550E69-8821-436D-888A-AF0D3DCCB76B}"_guid;

    virtual HRESULT SetBackgroundImage(HMODULE module, DWORD resourceId) = 0;
    virtual HRESULT GetBackgroundImage(HMODULE* module, DWORD* resourceId) = 0;
    virtual HRESULT SetCaption(const wchar_t* text) = 0;
    virtual HRESULT GetCaption(cf::IValueObject** out) = 0;
    virtual HRESULT SetString3007(const wchar_t* text) = 0;
    virtual HRESULT GetString3007(cf::IValueObject** out) = 0;
    virtual HRESULT SetOptionDword(DWORD option, DWORD value) = 0;
    virtual HRESULT SetOptionBool(DWORD option, bool value) = 0;
    virtual HRESULT GetOptionDword(DWORD option, DWORD* out) = 0;
    virtual HRESULT GetOptionBool(DWORD option, bool* out) = 0;
    virtual HRESULT SetText(const wchar_t* markup) = 0;
    virtual HRESULT GetText(cf::IValueObject** out) = 0;
    virtual HRESULT SetString3018(const wchar_t* text) = 0;
    virtual HRESULT GetString3018(cf::IValueObject** out) = 0;
    virtual HRESULT SetProgress(DWORD value) = 0;
    virtual HRESULT GetProgress(DWORD* out) = 0;
    virtual HRESULT SetLinkText(NotifyLink kind, const wchar_t* text) = 0;
    virtual HRESULT SetCheckboxLabel(const wchar_t* text) = 0;
    virtual HRESULT SetCheckboxState(int state) = 0;
    virtual HRESULT GetCheckboxState(int* out) = 0;
    virtual HRESULT GetWindowSize(int* width, int* height) = 0;
    virtual HRESULT SetWindowSize(int width, int height) = 0;
    virtual HRESULT SetDismiss(bool dismiss) = 0;
    virtual HRESULT SetCustomHtml(const wchar_t* markup) = 0;
    virtual HRESULT SetResourcePage(const wchar_t* name) = 0;
    virtual HRESULT SetResourceDll(const wchar_t* path) = 0;
    virtual HRESULT SetUpdateTarget(const wchar_t* elementId) = 0;
    virtual HRESULT SetUpdateHtml(const wchar_t* markup) = 0;
    virtual HRESULT SetCustomPageFlag(bool flag) = 0;
    virtual HRESULT SetCustomHtmlData(const BYTE* data, DWORD size) = 0;
};

// What routes the results of an alert that has gone through the queue.
struct IQueuedAlert : cf::IObject
{
    static constexpr GUID ID = "{D9731D32-834C-49CD-9952-DCCB0923BEFB}"_guid;

    // Refreshes the window even when the time is unchanged.
    virtual HRESULT SetTimeout(DWORD milliseconds) = 0;
    virtual HRESULT GetTimeout(DWORD* milliseconds) = 0;
    virtual HRESULT SetId(const GUID& id) = 0;
    virtual HRESULT SetSource(const wchar_t* source) = 0;
    virtual HRESULT GetSource(cf::IValueObject** out) = 0;
    virtual HRESULT SetEventSink(IAlertResponseSink* sink) = 0;
    virtual HRESULT GetEventSink(IAlertResponseSink** out) = 0;
};

struct IAlertCollectionSource : cf::IObject
{
    static constexpr GUID ID = "{6E5E8AA0-FB19-4F1E-93DB-A32E41AD8A7A}"_guid;

    virtual HRESULT CopyTo(cf::IKeyValueCollection* target) = 0;
};

struct IAlertDataMerge : cf::IObject
{
    static constexpr GUID ID = "{BA592838-A334-47FD-A894-B0F4691BB38C}"_guid;

    // Takes over the other alert's type and properties. True only when a window has been told.
    virtual bool Merge(cf::IObject* other) = 0;
};

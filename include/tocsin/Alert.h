#pragma once

#include "tocsin/AlertOptions.h"
#include "tocsin/AlertTypes.h"

#include <cf/Object.h>

// Called on the thread of Display. The value is the link's id for a link, otherwise the selected action.
// Answering false to OK or to a close keeps the alert on screen.
struct IAlertCallback : cf::IObject
{
    virtual bool Callback(HWND window, DWORD value, DWORD reserved, AlertReason reason) = 0;
};

// A popup alert, built piece by piece and then shown. Setters answer false when they wrote nothing.
// A text is given either as it stands or by its id in a module's string table.
//
// The title, the two descriptions and the keys and values of rows are markup: escape what comes from outside.
// Hosts are compiled against the positions of these operations.
struct IAlert : cf::IObject
{
    static constexpr GUID ID = "{6066ADD7-FECB-4DB8-9ABF-997267792C26}"_guid;

    virtual bool SetIcon(HMODULE module, UINT iconId) = 0;
    virtual bool SetCaption(HMODULE module, UINT textId) = 0;
    virtual bool SetCaption(const wchar_t* caption) = 0;
    virtual bool SetBriefDescription(HMODULE module, UINT textId) = 0;
    virtual bool SetBriefDescription(const wchar_t* text) = 0;
    virtual bool SetTitle(HMODULE module, UINT textId) = 0;
    virtual bool SetTitle(const wchar_t* text) = 0;

    // The banner. Its text shows as it stands, and its images are RT_HTML resources. Without a text the alert is a
    // plain message box, which has no banner, prompt, actions or help link.
    virtual bool SetBackgroundImage(HMODULE module, UINT imageId) = 0;
    virtual bool SetAlertType(AlertType type) = 0;
    virtual bool SetForegroundImage(HMODULE module, UINT imageId) = 0;
    virtual bool SetThreatAreaHtml(HMODULE module, UINT textId) = 0;
    virtual bool SetThreatAreaHtml(const wchar_t* html) = 0;

    // The caller's own; the alert only keeps it.
    virtual bool SetCallerFlag(bool value) = 0;
    virtual bool GetCallerFlag() = 0;

    // A row with a callback shows its value as a link. Rows with the same key share the last callback given.
    virtual bool SetDetailedDescription(HMODULE module, UINT textId) = 0;
    virtual bool SetDetailedDescription(const wchar_t* text) = 0;
    virtual bool AddTableLink(HMODULE module, UINT keyId, UINT valueId) = 0;
    virtual bool AddTableLink(HMODULE module, UINT keyId, UINT valueId, IAlertCallback* callback, DWORD linkId) = 0;
    virtual bool AddTableLink(const wchar_t* key, const wchar_t* value) = 0;
    virtual bool AddTableLink(const wchar_t* key, const wchar_t* value, IAlertCallback* callback, DWORD linkId) = 0;
    virtual bool AddTableFileLink(HMODULE module, UINT keyId, UINT valueId) = 0;
    virtual bool AddTableFileLink(HMODULE module, UINT keyId, UINT valueId, IAlertCallback* callback, DWORD linkId) = 0;
    virtual bool AddTableFileLink(const wchar_t* key, const wchar_t* value) = 0;
    virtual bool AddTableFileLink(const wchar_t* key, const wchar_t* value, IAlertCallback* callback, DWORD linkId) = 0;
    virtual bool SetDetailsAfterTable(bool value) = 0;

    // The drop-down. AddAction answers the action's index, or ALERT_NO_ACTION.
    virtual bool SetPromptText(HMODULE module, UINT textId) = 0;
    virtual bool SetPromptText(const wchar_t* text) = 0;
    virtual int AddAction(HMODULE module, UINT textId) = 0;
    virtual int AddAction(HMODULE module, UINT textId, DWORD kind) = 0;
    virtual int AddAction(const wchar_t* text) = 0;
    virtual int AddAction(const wchar_t* text, DWORD kind) = 0;
    virtual bool SetDefaultAction() = 0;
    virtual bool SetDefaultAction(int index) = 0;

    virtual bool SetCheckBox(HMODULE module, UINT labelId, bool checked) = 0;
    virtual bool SetCheckBox(const wchar_t* label, bool checked) = 0;
    virtual bool GetCheckBoxState() = 0;

    // Runs modally on the calling thread, topmost unless placed otherwise. Answers the selected action whichever
    // button ended the alert, or ALERT_NO_ACTION when it could not be shown. GetResult tells the button.
    virtual int Display() = 0;
    virtual int Display(HWND parent, INT_PTR placement) = 0;

    virtual bool SetHelpLinkText(const wchar_t* text) = 0;
    virtual bool SetHelpLinkText(HMODULE module, UINT textId) = 0;
    virtual bool SetResource(HMODULE module, UINT resourceId) = 0;

    // The link callback hears of the help link and of links in the markup, whose id is their number.
    // The button callback hears of OK alone.
    virtual bool SetLinkCallback(IAlertCallback* callback) = 0;
    virtual bool SetButtonCallback(IAlertCallback* callback) = 0;

    // The ids are those of the ALERTOPT_ keys.
    virtual bool SetProperty(DWORD id, DWORD value) = 0;
    virtual bool GetProperty(DWORD id, DWORD* value) = 0;

    // Of the alerts that name the same folder, in whatever process, only one is on screen at a time.
    virtual bool SetCustomFolder(const wchar_t* folder) = 0;
    virtual bool Reset(DWORD flags) = 0;
    virtual bool SetButtons(AlertButtons layout, AlertButton defaultButton) = 0;
    virtual bool SetButtons(AlertButtons layout) = 0;

    // Hears of a request to close the window, not of the buttons.
    virtual bool SetCloseCallback(IAlertCallback* callback) = 0;

    // Cancel when no button has ended the alert.
    virtual AlertButton GetResult() = 0;

    // Only a width above ALERT_DEFAULT_WIDTH is taken.
    virtual bool GetWidth(DWORD* width) = 0;
    virtual bool SetWidth(DWORD width) = 0;
    virtual bool SetProperty64(DWORD id, uint64_t value) = 0;
    virtual bool GetProperty64(DWORD id, uint64_t* value) = 0;

    virtual cf::IModuleLifetime* GetModuleLifetime() = 0;
    virtual void SetModuleLifetime(cf::IModuleLifetime* manager) = 0;
    virtual OBJRESULT AttachModuleLifetime(cf::IModuleLifetime* manager) = 0;
};

// A second id under which the alert object answers IAlert.
inline constexpr GUID IID_AlertAlias = "{97EF45DE-41A6-4285-8412-EF0AF3E8AB45}"_guid;

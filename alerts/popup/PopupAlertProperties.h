#pragma once

#include "tocsin/AlertTypes.h"

#include <cf/Object.h>

// The popup alert's property bag, one operation for each ALERTPROP_ key. A getter answers E_FAIL for what was
// never set, and a setter E_INVALIDARG for a null text.
struct IPopupAlertProperties : cf::IObject
{
    static constexpr GUID ID = "{46096861-6AF7-4543-8745-10DB6D1EA0DC}"_guid;

    virtual HRESULT Reset(DWORD flags) = 0;
    virtual HRESULT GetCheckBoxChecked(bool* checked) = 0;
    virtual HRESULT SetCheckBoxChecked(bool checked) = 0;
    virtual HRESULT GetCallerFlag(bool* value) = 0;
    virtual HRESULT SetCallerFlag(bool value) = 0;
    virtual HRESULT SetDetailsAfterTable(bool value) = 0;
    virtual HRESULT SetHasLinkCallback(bool value) = 0;
    virtual HRESULT SetResourceModule(HMODULE module) = 0;
    virtual HRESULT SetForegroundImageModule(HMODULE module) = 0;
    virtual HRESULT SetBackgroundImageModule(HMODULE module) = 0;
    virtual HRESULT SetIconModule(HMODULE module) = 0;
    virtual HRESULT SetParentWindow(HWND parent) = 0;
    virtual HRESULT SetDisplayParameter(INT_PTR placement) = 0;
    virtual HRESULT SetActionIndex(int index) = 0;
    virtual HRESULT SetAlertType(AlertType type) = 0;
    virtual HRESULT SetSelectedAction(DWORD index) = 0;
    virtual HRESULT GetWidth(DWORD* width) = 0;
    virtual HRESULT SetWidth(DWORD width) = 0;
    virtual HRESULT SetResourceId(DWORD id) = 0;
    virtual HRESULT SetForegroundImageId(DWORD id) = 0;
    virtual HRESULT SetBackgroundImageId(DWORD id) = 0;
    virtual HRESULT SetIconId(DWORD id) = 0;
    virtual HRESULT SetTitle(const wchar_t* text) = 0;
    virtual HRESULT SetBriefDescription(const wchar_t* text) = 0;
    virtual HRESULT SetCheckBoxLabel(const wchar_t* text) = 0;
    virtual HRESULT SetDetailedDescription(const wchar_t* text) = 0;
    virtual HRESULT SetHelpLinkText(const wchar_t* text) = 0;
    virtual HRESULT SetPromptText(const wchar_t* text) = 0;
    virtual HRESULT SetThreatAreaHtml(const wchar_t* text) = 0;
    virtual HRESULT SetCaption(const wchar_t* text) = 0;
    virtual HRESULT SetCustomFolder(const wchar_t* text) = 0;
    virtual HRESULT SetButtonLayout(int layout) = 0;
    virtual HRESULT SetDefaultButton(int button) = 0;
    virtual HRESULT GetButtonCode(AlertButton* button) = 0;
    virtual HRESULT AddAction(const wchar_t* text, DWORD kind, DWORD* index) = 0;
    virtual HRESULT AddItem(const wchar_t* key, const wchar_t* value, DWORD linkId, bool filePath) = 0;
};

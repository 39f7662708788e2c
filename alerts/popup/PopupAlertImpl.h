#pragma once

#include "alerts/popup/PopupAlertProperties.h"
#include "tocsin/AlertProperties.h"

#include <cf/CountedObject.h>
#include <cf/Sync.h>
#include <crv/HtmlDialog.h>

// Owns an alert's property bag and shows it. Display holds the lock for its whole modal run: the page's calls
// re-enter it, and other threads wait until the alert has closed. Only Close does not wait.
class CPopupAlertImpl final
    : public CCountedObject<IPopupAlertProperties, IPopupAlert, IAlertOwner, IAlertCommands, IAlertWindow>
{
public:
    OBJRESULT FinalConstruct() override;

    static const wchar_t* GetPageUrl() { return L"res://ACTION-ALERT.HTM"; }

    HRESULT Display(cf::IKeyValueCollection* reserved) override;
    HRESULT Close() override;
    HRESULT SetSink(IAlertResponseSink* sink) override;
    HRESULT GetSink(IAlertResponseSink** out) override;
    HRESULT SetAlertTypeGuid(const GUID& type) override;
    HRESULT SetCollection(cf::IKeyValueCollection* options) override;

    HRESULT SetOwner(IAlertOwnerCallback* owner) override;
    bool SetCommands(const wchar_t* commands) override { return SUCCEEDED(WriteText(ALERTOPT_COMMANDS, commands)); }
    HWND GetWindow() override { return m_hParent; }

    HRESULT Reset(DWORD flags) override;
    HRESULT GetCheckBoxChecked(bool* checked) override { return Read(ALERTPROP_CHECKBOXCHECKED, checked); }
    HRESULT SetCheckBoxChecked(bool checked) override { return Write(ALERTPROP_CHECKBOXCHECKED, checked); }
    HRESULT GetCallerFlag(bool* value) override { return Read(ALERTPROP_CALLERFLAG, value); }
    HRESULT SetCallerFlag(bool value) override { return Write(ALERTPROP_CALLERFLAG, value); }
    HRESULT SetDetailsAfterTable(bool value) override { return Write(ALERTPROP_DETAILSAFTERTABLE, value); }
    HRESULT SetHasLinkCallback(bool value) override { return Write(ALERTPROP_HASLINKCALLBACK, value); }
    HRESULT SetResourceModule(HMODULE module) override { return Write(ALERTPROP_RESOURCEMODULE, module); }
    HRESULT SetForegroundImageModule(HMODULE module) override { return Write(ALERTPROP_FGIMAGEMODULE, module); }
    HRESULT SetBackgroundImageModule(HMODULE module) override { return Write(ALERTPROP_BGIMAGEMODULE, module); }
    HRESULT SetIconModule(HMODULE module) override { return Write(ALERTPROP_ICONMODULE, module); }
    HRESULT SetParentWindow(HWND parent) override;
    HRESULT SetDisplayParameter(INT_PTR placement) override;
    HRESULT SetActionIndex(int index) override { return Write(ALERTPROP_ACTIONINDEX, index); }
    HRESULT SetAlertType(AlertType type) override { return Write(ALERTPROP_ALERTTYPE, type); }
    HRESULT SetSelectedAction(DWORD index) override { return Write(ALERTPROP_SELECTEDACTION, index); }
    HRESULT GetWidth(DWORD* width) override { return Read(ALERTPROP_WIDTH, width); }
    HRESULT SetWidth(DWORD width) override { return Write(ALERTPROP_WIDTH, width); }
    HRESULT SetResourceId(DWORD id) override { return Write(ALERTPROP_RESOURCEID, id); }
    HRESULT SetForegroundImageId(DWORD id) override { return Write(ALERTPROP_FGIMAGEID, id); }
    HRESULT SetBackgroundImageId(DWORD id) override { return Write(ALERTPROP_BGIMAGEID, id); }
    HRESULT SetIconId(DWORD id) override { return Write(ALERTPROP_ICONID, id); }
    HRESULT SetTitle(const wchar_t* text) override { return WriteText(ALERTPROP_TITLE, text); }
    HRESULT SetBriefDescription(const wchar_t* text) override { return WriteText(ALERTPROP_BRIEFDESCRIPTION, text); }
    HRESULT SetCheckBoxLabel(const wchar_t* text) override { return WriteText(ALERTPROP_CHECKBOXLABEL, text); }
    HRESULT SetDetailedDescription(const wchar_t* text) override
    {
        return WriteText(ALERTPROP_DETAILEDDESCRIPTION, text);
    }
    HRESULT SetHelpLinkText(const wchar_t* text) override { return WriteText(ALERTPROP_HELPLINKTEXT, text); }
    HRESULT SetPromptText(const wchar_t* text) override { return WriteText(ALERTPROP_PROMPTTEXT, text); }
    HRESULT SetThreatAreaHtml(const wchar_t* text) override { return WriteText(ALERTPROP_THREATAREAHTML, text); }
    HRESULT SetCaption(const wchar_t* text) override { return WriteText(ALERTPROP_CAPTION, text); }
    HRESULT SetCustomFolder(const wchar_t* text) override { return WriteText(ALERTPROP_CUSTOMFOLDER, text); }
    HRESULT SetButtonLayout(int layout) override { return Write(ALERTPROP_BUTTONLAYOUT, layout); }
    HRESULT SetDefaultButton(int button) override { return Write(ALERTPROP_DEFAULTBUTTON, button); }
    HRESULT GetButtonCode(AlertButton* button) override { return Read(ALERTPROP_BUTTONCODE, button); }
    HRESULT AddAction(const wchar_t* text, DWORD kind, DWORD* index) override;
    HRESULT AddItem(const wchar_t* key, const wchar_t* value, DWORD linkId, bool filePath) override;

    HRESULT GetSelectedAction(DWORD* index) const { return Read(ALERTPROP_SELECTEDACTION, index); }

private:
    template <class T>
    HRESULT Write(Property<T> key, const auto& value) noexcept
    {
        const cf::CSyncLock lock(m_lock);
        return Guarded(E_FAIL, [&] { return m_bag.Set(key, value) ? S_OK : E_FAIL; });
    }

    template <class T>
    HRESULT Read(Property<T> key, T* out) const noexcept
    {
        RETURN_HR_IF(E_INVALIDARG, !out);
        const cf::CSyncLock lock(m_lock);
        const std::optional<T> value = m_bag.Get(key);
        RETURN_HR_IF_EXPECTED(E_FAIL, !value);
        *out = *value;
        return S_OK;
    }

    HRESULT WriteText(Property<CStringW> key, const wchar_t* text) noexcept;
    HRESULT Append(ListProperty key, cf::IObject* item, DWORD* index);
    HRESULT RunDialog();
    void ForgetCaller() noexcept;

    cf::CCriticalSection m_lock;
    CProperties m_bag;
    GUID m_guidAlertType = {};
    HWND m_hParent = nullptr;
    Ref<IAlertOwnerCallback> m_spOwner;

    // Taken after m_lock, and never held across a call.
    cf::CCriticalSection m_dialogLock;
    Ref<IHtmlDialog> m_spDialog;
};

#pragma once

#include "alerts/popup/PopupAlertImpl.h"
#include "tocsin/Alert.h"

#include <map>

// The alert that hosts create. The content goes straight into its popup alert; it keeps only the caller's options
// and callbacks. It has no lock: it is used on the caller's thread, where the page's answers arrive too.
class CAlertImpl final : public CCountedObject<IAlert, IAlertOwner, IAlertCommands, IAlertWindow, IAlertResponseSink>
{
public:
    OBJRESULT FinalConstruct() override;

    bool SetIcon(HMODULE module, UINT iconId) override;
    bool SetCaption(HMODULE module, UINT textId) override;
    bool SetCaption(const wchar_t* caption) override { return Done(m_spPopup->SetCaption(caption)); }
    bool SetBriefDescription(HMODULE module, UINT textId) override;
    bool SetBriefDescription(const wchar_t* text) override { return Done(m_spPopup->SetBriefDescription(text)); }
    bool SetTitle(HMODULE module, UINT textId) override;
    bool SetTitle(const wchar_t* text) override { return Done(m_spPopup->SetTitle(text)); }
    bool SetBackgroundImage(HMODULE module, UINT imageId) override;
    bool SetAlertType(AlertType type) override;
    bool SetForegroundImage(HMODULE module, UINT imageId) override;
    bool SetThreatAreaHtml(HMODULE module, UINT textId) override;
    bool SetThreatAreaHtml(const wchar_t* html) override { return Done(m_spPopup->SetThreatAreaHtml(html)); }
    bool SetCallerFlag(bool value) override { return Done(m_spPopup->SetCallerFlag(value)); }
    bool GetCallerFlag() override;
    bool SetDetailedDescription(HMODULE module, UINT textId) override;
    bool SetDetailedDescription(const wchar_t* text) override { return Done(m_spPopup->SetDetailedDescription(text)); }
    bool AddTableLink(HMODULE module, UINT keyId, UINT valueId) override;
    bool AddTableLink(HMODULE module, UINT keyId, UINT valueId, IAlertCallback* callback, DWORD linkId) override;
    bool AddTableLink(const wchar_t* key, const wchar_t* value) override;
    bool AddTableLink(const wchar_t* key, const wchar_t* value, IAlertCallback* callback, DWORD linkId) override;
    bool AddTableFileLink(HMODULE module, UINT keyId, UINT valueId) override;
    bool AddTableFileLink(HMODULE module, UINT keyId, UINT valueId, IAlertCallback* callback, DWORD linkId) override;
    bool AddTableFileLink(const wchar_t* key, const wchar_t* value) override;
    bool AddTableFileLink(const wchar_t* key, const wchar_t* value, IAlertCallback* callback, DWORD linkId) override;
    bool SetDetailsAfterTable(bool value) override { return Done(m_spPopup->SetDetailsAfterTable(value)); }
    bool SetPromptText(HMODULE module, UINT textId) override;
    bool SetPromptText(const wchar_t* text) override { return Done(m_spPopup->SetPromptText(text)); }
    int AddAction(HMODULE module, UINT textId) override { return AddAction(module, textId, 0); }
    int AddAction(HMODULE module, UINT textId, DWORD kind) override;
    int AddAction(const wchar_t* text) override { return AddAction(text, 0); }
    int AddAction(const wchar_t* text, DWORD kind) override;
    bool SetDefaultAction() override { return SetDefaultAction(0); }
    bool SetDefaultAction(int index) override { return Done(m_spPopup->SetActionIndex(index)); }
    bool SetCheckBox(HMODULE module, UINT labelId, bool checked) override;
    bool SetCheckBox(const wchar_t* label, bool checked) override;
    bool GetCheckBoxState() override;
    int Display() override { return Display(nullptr, ALERTPLACE_TOPMOST); }
    int Display(HWND parent, INT_PTR placement) override;
    bool SetHelpLinkText(const wchar_t* text) override { return Done(m_spPopup->SetHelpLinkText(text)); }
    bool SetHelpLinkText(HMODULE module, UINT textId) override;
    bool SetResource(HMODULE module, UINT resourceId) override;
    bool SetLinkCallback(IAlertCallback* callback) override;
    bool SetButtonCallback(IAlertCallback* callback) override;
    bool SetProperty(DWORD id, DWORD value) override;
    bool GetProperty(DWORD id, DWORD* value) override;
    bool SetCustomFolder(const wchar_t* folder) override { return Done(m_spPopup->SetCustomFolder(folder)); }
    bool Reset(DWORD flags) override { return Done(m_spPopup->Reset(flags)); }
    bool SetButtons(AlertButtons layout, AlertButton defaultButton) override;
    bool SetButtons(AlertButtons layout) override { return SetButtons(layout, AlertButton::None); }
    bool SetCloseCallback(IAlertCallback* callback) override;
    AlertButton GetResult() override;
    bool GetWidth(DWORD* width) override { return SUCCEEDED(m_spPopup->GetWidth(width)); }
    bool SetWidth(DWORD width) override;
    bool SetProperty64(DWORD id, uint64_t value) override;
    bool GetProperty64(DWORD id, uint64_t* value) override;

    HRESULT SetOwner(IAlertOwnerCallback* owner) override;
    // Passed on: what the popup makes of them is its own affair.
    bool SetCommands(const wchar_t* commands) override { return m_spPopup->SetCommands(commands), true; }
    HWND GetWindow() override { return m_hParent; }
    HRESULT OnResponse(cf::IKeyValueCollection* response) override;

private:
    static bool Done(HRESULT result, std::source_location where = std::source_location::current()) noexcept
    {
        return SUCCEEDED(TraceIfFailed(result, where));
    }

    void* FindInterface(const GUID& iid) override;

    bool SetLoadedText(HMODULE module, UINT textId, bool (IAlert::*setter)(const wchar_t*));
    bool AddTableItem(const wchar_t* key, const wchar_t* value, IAlertCallback* callback, DWORD linkId, bool filePath);

    HRESULT RunPopup(HWND parent, INT_PTR placement);
    CProperties CollectOptions() const;
    HRESULT OnTableLink(const CProperties& response);

    Ref<CPopupAlertImpl> m_spPopup;
    Ref<IAlertOwnerCallback> m_spOwner;
    Ref<IAlertCallback> m_spLinkCallback;
    Ref<IAlertCallback> m_spButtonCallback;
    Ref<IAlertCallback> m_spCloseCallback;
    std::map<CStringW, Ref<IAlertCallback>> m_rowCallbacks;
    std::map<DWORD, DWORD> m_options;
    std::map<DWORD, uint64_t> m_options64;
    HWND m_hParent = nullptr;
};

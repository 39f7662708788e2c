#pragma once

#include "CrvHTMLDocumentImpl.h"
#include "alerts/popup/PopupButtons.h"
#include "module/ResourceModuleList.h"
#include "tocsin/AlertProperties.h"
#include "tocsin/WindowMessages.h"

// The popup alert's window. It shares the alert's property bag: it fills the page from it and writes the user's
// answers back. The engine calls it on the thread of the modal run.
class CPopupAlertDocumentImpl final
    : public CImplements<CHtmlDocumentBase, IAlertOwner, IAlertCommands, IAlertWindow, IAlertData>
{
public:
    HRESULT SetOwner(IAlertOwnerCallback* owner) override;
    bool SetCommands(const wchar_t* commands) override;
    HWND GetWindow() override { return WindowHandle(); }
    HRESULT SetData(cf::IKeyValueCollection* data) override;
    HRESULT GetData(cf::IKeyValueCollection** out) override;

    const wchar_t* GetPageUrl() override { return L"res://POPUPALERT.HTM"; }
    HRESULT LoadHtmlResource(const wchar_t* name, IHtmlResourceLoader* loader) override;
    HRESULT OnElementEvent(IHtmlPage* page, IHtmlPageObject* element, IHtmlEvent* event, bool* handled) override;
    HRESULT OnScriptCallback(IHtmlPage* page, IHtmlScriptCall* call, bool* handled) override;

    HRESULT AdjustWindowStyle(HtmlWindowStyle* style) override;
    HRESULT OnWindowCreated(IHtmlHostWindow* window) override;
    HRESULT OnClose() override;
    HRESULT OnClosing(int* result) override;
    HRESULT OnClosed() override;

    BEGIN_MSG_MAP(CPopupAlertDocumentImpl)
    MESSAGE_HANDLER(RWM_POPUP_READY, OnPopupReady)
    MESSAGE_HANDLER(RWM_RUNPAGECOMMANDS, OnRunPageCommands)
    END_MSG_MAP()

private:
    void* FindInterface(const GUID& iid) override;
    HRESULT OnDocumentReady() override;
    void BuildCallbackMap() override;

    CProperties Data() const;
    void PlaceInZOrder(IHtmlHostWindow& host, HWND window) const;
    void NotifyOwner(IHtmlHostWindow& host, HWND window);

    // The user's answers.
    HRESULT OnLink(const wchar_t* id, IHtmlPageObject& element);
    HRESULT OnButtonClick(const wchar_t* id, IHtmlPageObject& element);
    HRESULT OnCheckBoxClick(IHtmlPageObject& box);
    HRESULT OnCloseWindow();
    HRESULT Press(AlertButton button);
    void WriteAnswer(AlertButton button) const;
    DWORD GetSelectedActionIndex() const;
    HRESULT Respond(AlertResponse kind) const;

    // A test harness's commands.
    LRESULT OnPopupReady(UINT, WPARAM, LPARAM, BOOL&) { return 0; }
    LRESULT OnRunPageCommands(UINT, WPARAM, LPARAM, BOOL&);
    HRESULT OnSavedTestcaseImage(ScriptCall& call);
    HRESULT OnCloseTestWindow();
    HWND CommandWindow() const;

    Ref<IAlertOwnerCallback> m_spOwner;
    CResourceModuleList m_dynamicResources;

    // Guards m_data. It is held while the page is filled, but never while the sink or the owner runs.
    cf::CCriticalSection m_lock;
    CProperties m_data;

    // Kept because the host window no longer tells it by the time of OnClosed.
    HWND m_hRegisteredWindow = nullptr;
};

#pragma once

#include "CrvHTMLDocumentImpl.h"
#include "alerts/notify/NotifyPlacement.h"
#include "alerts/notify/NotifyProperties.h"
#include "alerts/notify/NotifyWindow.h"
#include "alerts/notify/UserIdleMonitor.h"
#include "module/ResourceModuleList.h"
#include "module/ResourceModules.h"
#include "tocsin/WindowMessages.h"

// The slide-in window of a notification. Any thread may call its own three interfaces, which only touch the data or
// post a message; everything else runs on the window's thread.
class CNotifyDocumentImpl final : public CImplements<CHtmlDocumentBase, IAlertData, IAlertCommands, INotifyRefresh>
{
public:
    HRESULT SetData(cf::IKeyValueCollection* data) override;
    HRESULT GetData(cf::IKeyValueCollection** out) override;
    bool SetCommands(const wchar_t* commands) override;
    void Refresh() override;

    const wchar_t* GetPageUrl() override { return m_sPageUrl; }
    HRESULT LoadHtmlResource(const wchar_t* name, IHtmlResourceLoader* loader) override;
    HRESULT OnElementEvent(IHtmlPage* page, IHtmlPageObject* element, IHtmlEvent* event, bool* handled) override;

    HRESULT AdjustWindowStyle(HtmlWindowStyle* style) override;
    HRESULT OnWindowCreated(IHtmlHostWindow* window) override;
    HRESULT OnTimer(UINT_PTR id) override;
    HRESULT OnClose() override;
    HRESULT OnClosing(int* result) override;
    HRESULT OnClosed() override;

    BOOL ProcessWindowMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result,
                              DWORD mapId) override;

private:
    enum class Timer : UINT_PTR
    {
        Hover = 213,
        Yield = 214,
        Close = 215, // stands in for the page's own timer when a script has failed
    };

    enum class PointerPlace
    {
        OverContent,
        Away,
        Unknown,
    };

    // The wParam of WMU_NOTIFY_UPDATE that closes the window.
    static constexpr WPARAM UPDATE_STOP = 1;
    static constexpr const wchar_t* CLOSE_BUTTON_ID = L"notify_close_button";

    void* FindInterface(const GUID& iid) override;
    HRESULT OnDocumentReady() override;
    void BuildCallbackMap() override;

    CProperties Data() const;
    Ref<IAlertResponseSink> Sink() const;
    void Post(UINT message, WPARAM wParam = 0) const;
    std::optional<LRESULT> OnMessage(UINT message, WPARAM wParam);
    HRESULT Update(WPARAM request);
    void AddImages();

    // Results.
    CProperties NewResult(NotifyEvent event) const;
    HRESULT ReportResult(NotifyEvent event) const;
    bool Send(const CProperties& result) const;
    bool SendChoice(const CProperties& result, NotifyResultKind kind, DWORD code) const;
    bool OnClick(const CStringW& id, IHtmlPageObject& element);
    bool OnLink(const CStringW& id);

    // A caller's own page.
    HRESULT LoadCustomPage(const CStringW& name, const CStringW& modulePath);
    HRESULT FillCustomPage();
    HRESULT UpdateCustomPage(IHtmlPage& page) const;
    bool OnCustomElementEvent(const CStringW& id, IHtmlPageObject& element);

    // The window's place, its slides and its time.
    POINT ComputePosition();
    void ShowPlacement() const;
    void OnSettingChange();
    bool IsAnimated() const;
    json::value SlideArguments() const;
    void SlideIn();
    HRESULT StartSlideIn();
    HRESULT SlideOut() const;
    HRESULT SlideOutFor(IHtmlPageObject& element) const;
    void BeginClosing();
    HRESULT RestartTimeout() const;
    HRESULT CallTimingScript(const char* name, const json::value& arguments) const;
    void StartTimer(Timer timer, DWORD milliseconds) const;
    bool IsHeldByPointer() const;
    PointerPlace LocatePointer() const;
    void GiveWayToQueue() const;
    HRESULT OnCallbackClose();

    // A test harness's commands.
    HWND CommandWindow() const;
    HRESULT OnCloseTestWindow();
    HRESULT OnSavedTestcaseImage(ScriptCall& call);

    // Guards the two references below, and is never held while the page or the sink runs.
    cf::CCriticalSection m_lock;
    CProperties m_data;
    Ref<IAlertResponseSink> m_spSink;

    CStringW m_sPageUrl = L"res://notification.htm";
    std::optional<CListedResourceModule> m_customModule;
    CResourceModuleList m_dynamicResources;
    Ref<IHtmlPageObject> m_spBody;

    // Kept because the host window no longer tells it by the time of OnClosed.
    HWND m_hWnd = nullptr;
    NotifyPlacement m_placement;
    DWORD m_nTimeout = 0;
    bool m_bOpen = true;
    bool m_bKeepWhileHovered = false;
    bool m_bDesktopRtl = false;
    bool m_bCustomPage = false;
    bool m_bYieldToOther = false;
    bool m_bTestAlert = false;

    CUserIdleMonitor m_idleMonitor;
};

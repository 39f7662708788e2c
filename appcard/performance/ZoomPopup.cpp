/*
 * Runs the window that shows a card's graph enlarged. Once its page is ready, it hands the page
 * body to the shared CPerformance, which feeds it until the window has closed. A change of the
 * monitoring feature is not applied where it is reported: it is posted to the window as
 * RWM_PERFREFRESH, and the handler reads the state again and sets it on the page.
 */
#include "appcard/performance/ZoomPopup.h"

#include "CrvHTMLDocumentImpl.h"
#include "ProductIcon.h"
#include "SafeStringLoader.h"
#include "appcard/CardMessageBox.h"
#include "appcard/UpdateHelper.h"
#include "appcard/services/HelpLauncher.h"
#include "appcard/services/HelpTopics.h"
#include "appcard/services/PerformanceSwitch.h"
#include "strings/CardStrings.h"

namespace
{
constexpr DWORD KEPT_STYLES = WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;

// The enlarged graph of a file-details card, on the card's thread.
class CPopupZoomDocument final : public CHtmlDocumentBase, private CUpdateHelper
{
public:
    CPopupZoomDocument(CStringW fileName, Ref<CPerformance> performance)
        : CUpdateHelper({FEATURE_PerformanceMonitoring}),
          m_spPerformance(std::move(performance)),
          m_sFileName(std::move(fileName))
    {
    }

    const wchar_t* GetPageUrl() override { return L"res://performance-zoom.html"; }

    HRESULT AdjustWindowStyle(HtmlWindowStyle* window) override
    {
        RETURN_HR_IF(E_POINTER, !window);
        // The mask drops every style but the three kept ones, and adds none that the host left
        // out. Extended styles are only added to.
        window->style &= KEPT_STYLES;
        window->extendedStyle |= WS_EX_APPWINDOW;
        return S_OK;
    }

    HRESULT OnWindowCreated(IHtmlHostWindow* window) override
    {
        RETURN_HR_IF(E_INVALIDARG, !window);
        // A missing icon does not keep the window hidden: it is shown first, and the failure is
        // returned afterwards.
        const HRESULT result = TraceIfFailed(window->SetWindowIconFromResource(IDI_PRODUCT, HtmlIconSize::Both, this));
        window->ShowWindow(SW_SHOW);
        return result;
    }

    HRESULT OnClosing(int* result) override
    {
        if (result)
            *result = IDCLOSE;
        return S_OK;
    }

    HRESULT OnClosed() override
    {
        // CPerformance can outlive this window, so it must let go of the page body here. The
        // detaching stands before Unsubscribe, whose failure therefore cannot prevent it.
        if (m_spPerformance)
            m_spPerformance->DetachZoomPage();
        return Guarded([&] { return Unsubscribe(), S_OK; });
    }

    BOOL ProcessWindowMessage(HWND, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result, DWORD mapId) override
    {
        // Only the main message map is served; messages for other map ids are left to the caller.
        if (mapId != 0)
            return FALSE;
        if (message == RWM_PERFREFRESH)
            Guarded([&] { return RefreshEnabledFlag(); });
        else if (message == RWM_APPCARD_FORWARD)
            result = CUpdateIdxCallback::OnUpdateIdx(Page().Get(), wParam, lParam);
        else if (message == RWM_FEATURESTATECHANGED)
            result = OnFeatureMessage();
        else
            return FALSE;
        // A message that was recognised counts as handled even when the refresh failed.
        return TRUE;
    }

private:
    void* FindInterface(const GUID& iid) override
    {
        return CHtmlDocumentBase::FindInterface(iid == NULL_ID ? IHtmlWindowHooks::ID : iid);
    }

    void BuildEventMap() override
    {
        AddEventHandler(HTMLEVENT_LINK, L"help", &CPopupZoomDocument::OnHelp);
        AddEventHandler(HTMLEVENT_BUTTON, L"close", &CPopupZoomDocument::OnCloseButton);
        AddEventHandler(HTMLEVENT_BUTTON, L"graphSwitch", &CPopupZoomDocument::OnGraphSwitch);
    }

    HRESULT OnDocumentReady() override
    {
        Ref<IHtmlPageObject> graph;
        // The graph element itself is not used. Looking it up makes a page without it fail before
        // anything is subscribed or attached.
        RETURN_IF_FAILED(FindElement(PERFORMANCE_GRAPH_ID, graph));
        ShowTitle(FormatStringById(IDS_ZOOM_TITLE, m_sFileName));
        // The check comes after ShowTitle, so a document created without a CPerformance still gets
        // its title, but no feed and no subscription.
        RETURN_HR_IF(E_POINTER, !m_spPerformance);

        RETURN_IF_FAILED(CUpdateHelper::Refresh(WindowHandle()));
        Subscribe();

        Ref<IHtmlPageObject> body;
        RETURN_HR_IF(Win32Result(ERROR_INVALID_DATA), FAILED(FindElement("body", body)));
        m_spPerformance->AttachZoomPage(body);
        // The flag is set once by hand, as later changes arrive only by message. Its failure is
        // ignored so that the file name is still set.
        RefreshEnabledFlag();
        return TraceIfFailed(body->SetStringProperty("filenameLegend", m_sFileName));
    }

    void OnFeatureStateChanged(const GUID& featureId) override
    {
        // Posting leaves the work on the page to ProcessWindowMessage, on the window's own thread.
        if (featureId == FEATURE_PerformanceMonitoring)
            Post(RWM_PERFREFRESH);
    }

    HRESULT OnHelp()
    {
        CrvHelpLauncher().LaunchHelp(HELPTOPIC_PERFORMANCE, nullptr);
        return S_OK;
    }

    HRESULT OnCloseButton() { return Post(WM_CLOSE); }

    HRESULT OnGraphSwitch()
    {
        // A user who declines ends up here with E_FAIL, an expected result, and the monitoring
        // stays as it is.
        RETURN_HR_IF_EXPECTED(E_FAIL, !ConfirmMonitoringSwitch(WindowHandle(), Caption()));
        return SwitchPerformanceMonitoring(true);
    }

    HRESULT RefreshEnabledFlag()
    {
        Ref<IHtmlPageObject> body;
        RETURN_IF_FAILED(FindElement("body", body));
        // Starts as false, so that the page shows monitoring as off if no value is filled in.
        bool on = false;
        GetFeatureBoolValue(GetState(FEATURE_PerformanceMonitoring), on);
        return TraceIfFailed(body->SetBoolProperty("performanceEnabled", on));
    }

    void ShowTitle(const CStringW& title) const
    {
        if (Ref<IHtmlPageObject> header; SUCCEEDED(FindElement("performanceHeader", header)))
            TraceIfFailed(header->SetText(title));
        if (const auto window = HostWindow())
            window->SetWindowText(title);
    }

    // Prefers the text that the page's header shows, and falls back to IDS_CARD_TITLE when the
    // element or its text cannot be had.
    CStringW Caption() const
    {
        Ref<IHtmlPageObject> header;
        const auto text = SUCCEEDED(FindElement("app_card_header", header)) ? header->ReadText() : std::nullopt;
        return text ? *text : SafeLoadStringById(IDS_CARD_TITLE);
    }

    HRESULT FindElement(const char* name, Ref<IHtmlPageObject>& element) const
    {
        const auto page = Page();
        return page ? page->GetPageObject(name, element) : E_FAIL;
    }

    HRESULT Post(UINT message) const
    {
        const auto window = HostWindow();
        return window ? window->PostMessage(message) : E_NOINTERFACE;
    }

    // May be null, so each use checks it first. The reference keeps the object alive for as long
    // as this document.
    const Ref<CPerformance> m_spPerformance;
    const CStringW m_sFileName;
};
} // namespace

Ref<IHtmlPageDocument> CreateZoomDocument(const CStringW& fileName, Ref<CPerformance> performance)
{
    return MakeObject<CPopupZoomDocument>(fileName, std::move(performance));
}

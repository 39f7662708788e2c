#pragma once

#include "appcard/performance/PerformanceCallback.h"
#include "appcard/performance/Series.h"

#include <cf/Sync.h>
#include <crv/HtmlPage.h>

// The id of the element that shows the graph, on the card and on the zoom page.
inline constexpr const char* PERFORMANCE_GRAPH_ID = "popupControl";

// Feeds the graphs of a file-details card and of its zoom popup, on the card's thread. The plugin reaches it only
// through RWM_PERFDATAREADY and RWM_PERFREFRESH, which the card's window receives.
class CPerformance final : public CCountedObjectBase
{
public:
    ~CPerformance() override;

    static bool IsAvailable(IReputationResult* source) noexcept;

    // While monitoring is off: only listens for the plugin's wish to refresh.
    HRESULT StartPassive(HWND window) noexcept;
    bool IsPassive() const noexcept { return m_bStarted; }

    // In this order, to start the graphs.
    HRESULT Attach(HWND window, IReputationResult* source) noexcept;
    HRESULT SetPage(IHtmlPageObject* page) noexcept;
    HRESULT Refresh() noexcept;

    HRESULT OnDataMessage(PerfDataKind kind) noexcept;
    HRESULT ClearValues() noexcept;
    HRESULT RestoreValues() noexcept;

    // The zoom page is fed too, at once and until it is detached.
    void AttachZoomPage(Ref<IHtmlPageObject> body) noexcept;
    void DetachZoomPage() noexcept;

private:
    HRESULT Load();
    void ReadInterval();
    HRESULT ReloadHistory();
    HRESULT ReloadLive();
    HRESULT Publish();
    HRESULT CallGraph(IHtmlPageObject& page, const char* function) const;

    cf::CCriticalSection m_cs;
    Ref<IPerfHistorySource> m_spHistorySource;
    Ref<IPerfSampleSource> m_spSampleSource;
    Ref<cf::IObjectList> m_spItemList;
    Ref<IHtmlPageObject> m_spCardPage;
    Ref<IHtmlPageObject> m_spZoomPage;
    Ref<cf::IValueObject> m_spFileText;
    HWND m_hWnd = nullptr;

    TimeAxis m_axis;
    Series m_history;     // the whole computer, 90 minutes
    Series m_live;        // the file's processes, 10 minutes
    Series m_liveHistory; // what m_live has shown since the card opened, 90 minutes
    uint64_t m_nLastSampleCount = 0;
    uint64_t m_tLastLoad = 0;
    bool m_bGraphsStarted = false;
    bool m_bStarted = false;
};

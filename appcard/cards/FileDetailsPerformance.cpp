/*
 * Ties the file details card to the performance graph and keeps it in step with the monitoring
 * switch. PreparePerformance creates the CPerformance object, which StartGraph later connects to
 * the page and draws. When the switch changes, its value goes into m_bPerfEnabled and a message is
 * posted; OnPerformanceRefresh then updates the drop-down, the graph and the page variable.
 * InitPerformance can leave m_spPerformance null, so OnPerformanceData and OnPerformanceRefresh
 * test it before use.
 */
#include "appcard/cards/FileDetailsDocument.h"

#include "CrvHTMLLoader.h"
#include "SafeStringLoader.h"
#include "appcard/performance/ZoomPopup.h"
#include "appcard/services/PerformanceSwitch.h"
#include "details/reputation/ReputationHelper.h"
#include "strings/CardPageStrings.h"

#include <cf/ErrorReport.h>

bool CFileDetailsDocument::IsMonitoringOn()
{
    // The result of the read is dropped, so a switch that leaves this variable unwritten counts as
    // off.
    bool on = false;
    GetFeatureBoolValue(GetState(FEATURE_PerformanceMonitoring), on);
    return on;
}

HRESULT CFileDetailsDocument::PreparePerformance(IReputationResult& result)
{
    RETURN_IF_FAILED(Refresh(CardWindow()));
    Subscribe();

    m_spPerformance = MakeObject<CPerformance>();
    m_bPerfEnabled = IsMonitoringOn();
    // With monitoring off the object listens without sampling. With it on but no samples of the
    // file, the object exists and stays unattached.
    if (!m_bPerfEnabled)
        TraceIfFailed(m_spPerformance->StartPassive(CardWindow()));
    else if (CPerformance::IsAvailable(&result))
        AttachPerformance(&result);
    return S_OK;
}

void CFileDetailsDocument::AttachPerformance(IReputationResult* result)
{
    Card().Set(CARDPROP_HASPROCESS, TRUE);
    TraceIfFailed(m_spPerformance->Attach(CardWindow(), result));
}

void CFileDetailsDocument::StartGraph()
{
    if (Ref<IHtmlPageObject> graph; FAILED(TraceIfFailed(FindPageObject("popupControl", graph))))
        return;

    // Must come before Refresh, which ends by sending the series to whatever page is set by then.
    m_spPerformance->SetPage(CardPage());
    ReportIfFailed(m_spPerformance->Refresh());
    m_bPerfEnabled = IsMonitoringOn();
    SetPageInt("performanceEnabled", m_bPerfEnabled);
}

// Takes the place of the passive object, or of the none that it left, if there are samples of the file by now.
void CFileDetailsDocument::InitPerformance()
{
    m_spPerformance.Reset();
    Ref<IReputationResult> result;
    TraceIfFailed(GetReputation(Card(), Reputation(), result));
    if (!CPerformance::IsAvailable(result.Get()))
        return;

    m_spPerformance = MakeObject<CPerformance>();
    // Attach loads the sources that Refresh works with. If StartGraph ran first, Refresh would
    // find no sample source and draw nothing.
    AttachPerformance(result.Get());
    StartGraph();
    SetPageInt("process", TRUE);
}

void CFileDetailsDocument::OnPerformanceData(PerfDataKind kind) const
{
    if (kind == PerfDataKind::Samples && m_spPerformance && m_bPerfEnabled)
        TraceIfFailed(m_spPerformance->OnDataMessage(kind));
}

// A switch that cannot be read leaves the graph as it is.
void CFileDetailsDocument::OnFeatureStateChanged(const GUID&)
{
    TraceIfFailed(GetFeatureBoolValue(GetState(FEATURE_PerformanceMonitoring), m_bPerfEnabled));
    PostToCard(RWM_PERFREFRESH);
}

LRESULT CFileDetailsDocument::OnPerformanceRefresh()
{
    if (!CardPage())
        return TRUE;

    OfferPerformanceView();
    // Runs before the values are restored or cleared, because it may replace the object or leave
    // none.
    if (!m_spPerformance || m_spPerformance->IsPassive())
        InitPerformance();
    if (m_spPerformance)
        TraceIfFailed(m_bPerfEnabled ? m_spPerformance->RestoreValues() : m_spPerformance->ClearValues());
    SetPageInt("performanceEnabled", m_bPerfEnabled);
    return 0;
}

// Adds the graph to the drop-down of views, unless it is there.
void CFileDetailsDocument::OfferPerformanceView() const
{
    Ref<IHtmlPageObject> option;
    // OnPerformanceRefresh comes through here each time, so without this test the option would be
    // appended again and again.
    if (SUCCEEDED(CardPage()->QuerySelector("option[value=0][item=1]", option)))
        return;
    TraceVerbose(L"The drop-down of views does not offer the performance graph yet");

    Ref<IHtmlPageObject> dropDown;
    Ref<IHtmlPageObject> list;
    if (SUCCEEDED(TraceIfFailed(CardPage()->GetPageObject("actions", dropDown))) &&
        SUCCEEDED(TraceIfFailed(dropDown->QuerySelector("popup", list))))
        TraceIfFailed(CallPageScript("appendAndReset", json::value(SafeLoadStringById(IDS_PROCESS_OPTION))));
}

HRESULT CFileDetailsDocument::SetPerformanceMonitoring(bool on)
{
    return TraceIfFailed(SwitchPerformanceMonitoring(on));
}

HRESULT CFileDetailsDocument::ShowZoomPopup()
{
    // IsWindow fails for a handle whose window is destroyed, so a closed popup is built anew
    // without m_hZoomWnd being reset.
    if (IsWindow(m_hZoomWnd))
    {
        RevealWindow(m_hZoomWnd);
        return S_OK;
    }

    RETURN_HR_IF(S_OK, FAILED(MapFrameworkResult(CreateHtmlDialog(m_spZoomDialog))) || !m_spZoomDialog);
    const CStringW name = Card().Get(CARDPROP_FILENAME).value_or(SafeLoadStringById(IDS_UNKNOWN_FACT));
    const Ref<IHtmlPageDocument> document = CreateZoomDocument(name, m_spPerformance);
    return ReportIfFailed(m_spZoomDialog->Create(GetDesktopWindow(), document.Get(), &m_hZoomWnd));
}

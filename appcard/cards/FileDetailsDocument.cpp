#include "appcard/cards/FileDetailsDocument.h"

#include "appcard/cards/Exclusions.h"
#include "appcard/cards/GridCallbacks.h"
#include "appcard/cards/PageTests.h"
#include "appcard/services/StartupHelper.h"
#include "details/reputation/Plugin.h"
#include "details/reputation/ReputationHelper.h"

#include <cf/ErrorReport.h>

CFileDetailsDocument::CFileDetailsDocument()
    : CAppCardBaseDocument(CardSlot::FileDetails), CUpdateHelper({FEATURE_PerformanceMonitoring})
{
}

void CFileDetailsDocument::BuildCallbackMap()
{
    const auto addGridCallback = [this](const char* name, auto answer) {
        AddScriptCallback(name, [this, answer](ScriptCall& call) {
            call.result = answer(Card().Get(CARDPROP_GRIDROWS).Get(), call);
            return S_OK;
        });
    };

    addGridCallback("GetAppcardRowCount", [](auto* grid, ScriptCall&) { return GridRowCount(grid); });
    addGridCallback("gridContent", [](auto* grid, ScriptCall&) { return GridContent(grid); });
    addGridCallback("GetAppcardRowData",
                    [](auto* grid, ScriptCall& call) { return GridRowData(grid, JsonToInt(call.Argument(0), -1)); });
    AddScriptCallback("testContent", [this](ScriptCall&) { return ShowTestGraph(CardPage()); });
}

HRESULT CFileDetailsDocument::OnDocumentReady()
{
    REPORT_AND_RETURN_IF_FAILED(AttachAppCardObject());
    return FinishDocumentReady();
}

HRESULT CFileDetailsDocument::OnAppCardInit()
{
    MapFrameworkResult(CreatePxwObject(m_spExclusionStore));
    if (const HRESULT filled = Guarded([&] { return FillFromAlert(); }); FAILED(filled))
        return FailCard(filled);
    RETURN_HR_IF_EXPECTED(E_ABORT, RegisterOneCardPerFile());
    if (const HRESULT written = FillPage(); FAILED(written))
        return FailCard(written);

    if (m_spPerformance && !m_spPerformance->IsPassive())
        StartGraph();
    else
        SetPageInt("performanceEnabled", FALSE);
    TraceIfFailed(Guarded([&] { return AfterFill(); }));

    RETURN_IF_FAILED_EXPECTED(CAppCardBaseDocument::OnAppCardInit());
    if (IsWindowVisible(CardWindow()))
        BringCardToFront();
    return S_OK;
}

// The card is not shown: a box says why, and closes it.
HRESULT CFileDetailsDocument::FailCard(HRESULT failure)
{
    PostToCard(RWM_APPCARD_ERROR, 0, failure);
    if (IsMissingFile(failure))
        NotifyOwnerRefresh();
    return S_FALSE;
}

HRESULT CFileDetailsDocument::FillFromAlert()
{
    RETURN_IF_FAILED(CheckCardReady());
    const CProperties card = Card();
    card.Set(CARDPROP_PAGEKIND, PageKind::FileDetails);

    Ref<IReputationResult> result;
    RETURN_IF_FAILED(GetReputation(card, Reputation(), result));
    RETURN_HR_IF(E_POINTER, !result);
    EnsureFileName();
    RETURN_IF_FAILED(PreparePerformance(*result));

    const bool isPerformanceCard = card.Has(CARDPROP_PERFEVENTTIME) || StoreUsageTime(*result);
    StartPageTest(card, *CardPage());
    if (isPerformanceCard)
        MarkPerformanceCard();
    return CopyReputationFacts(card, result.Get());
}

// False when the service has recorded no use of resources.
bool CFileDetailsDocument::StoreUsageTime(IReputationResult& result) const
{
    const CProperties card = Card();
    uint64_t time = 0;
    const HRESULT read = result.GetQword(Fact::UsageTime, &time);
    const auto process = ReadDword(result, Fact::ProcessId);
    if (FAILED(read) && (read != HR_NOT_FOUND || !process))
        return false;

    if (SUCCEEDED(read))
        card.Set(CARDPROP_USAGETIME, time);
    if (process)
        card.Set(CARDPROP_USAGECOUNT, *process);
    card.Set(CARDPROP_PERFDETAILS, true);
    return true;
}

void CFileDetailsDocument::MarkPerformanceCard() const
{
    const CProperties card = Card();
    card.Set(CARDPROP_PERFALERT, true);
    if (!card.Has(CARDPROP_FEATUREDATA))
        card.Set(CARDPROP_FEATUREDATA, 0);
    if (!card.Has(CARDPROP_FEATUREID))
        card.Set(CARDPROP_FEATUREID, FEATURE_PerformanceMonitoring);

    bool excluded = false;
    IsExcluded(m_spExclusionStore.Get(), FilePath(), excluded);
    SetPageInt("isExcluded", excluded);
}

HRESULT CFileDetailsDocument::AfterFill()
{
    RETURN_IF_FAILED(StartLineageJob());

    const auto startupSearch = MakeObject<CStartupHelper>(CardWindow());
    RETURN_IF_FAILED(startupSearch->SetCollection(Card()));
    RETURN_IF_FAILED(AddJob(startupSearch));
    return RequestDetails();
}

HRESULT CFileDetailsDocument::ToggleExclusion()
{
    bool excluded = false;
    RETURN_IF_FAILED_EXPECTED(SwitchExclusion(m_spExclusionStore.Get(), FilePath(), excluded));

    const CProperties card = Card();
    card.Set(CARDPROP_PERFDETAILS, !excluded && card.GetOrDefault(CARDPROP_PERFDETAILS));
    return SetPageInt("isExcluded", excluded);
}

std::optional<LRESULT> CFileDetailsDocument::OnCardMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == RWM_PERFREFRESH)
        return OnPerformanceRefresh();
    if (message == RWM_FEATURESTATECHANGED)
        return OnFeatureMessage();

    if (message == RWM_PERFDATAREADY)
        OnPerformanceData(static_cast<PerfDataKind>(wParam));
    else if (message != RWM_FILEDETAILS_IGNORED)
        return CAppCardBaseDocument::OnCardMessage(message, wParam, lParam);
    return 0;
}

void CFileDetailsDocument::StopOwnWork()
{
    if (m_spZoomDialog)
        m_spZoomDialog->Dismiss(IDCANCEL);
    Unsubscribe();
    m_spPerformance.Reset();
}

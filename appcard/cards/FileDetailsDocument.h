#pragma once

#include "appcard/AppCardBaseDocument.h"
#include "appcard/UpdateHelper.h"
#include "appcard/performance/Performance.h"

#include <crv/HtmlDialog.h>
#include <pxw/Exclusions.h>

// The card about one file on this computer, with its performance graph. Unlike the others it fills its page only
// on RWM_APPCARD_INIT, so that the host has its window before the file is looked up.
class CFileDetailsDocument final : public CAppCardBaseDocument, private CUpdateHelper
{
public:
    CFileDetailsDocument();

private:
    void BuildCallbackMap() override;
    HRESULT OnDocumentReady() override;
    HRESULT OnAppCardInit() override;
    HRESULT FillFromAlert() override;
    HRESULT AfterFill() override;
    HRESULT ToggleExclusion() override;
    std::optional<LRESULT> OnCardMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void StopOwnWork() override;

    HRESULT FailCard(HRESULT failure);
    bool StoreUsageTime(IReputationResult& result) const;
    void MarkPerformanceCard() const;

    // FileDetailsPerformance.cpp
    HRESULT ShowZoomPopup() override;
    HRESULT SetPerformanceMonitoring(bool on) override;
    void OnFeatureStateChanged(const GUID& featureId) override;

    HRESULT PreparePerformance(IReputationResult& result);
    void AttachPerformance(IReputationResult* result);
    void StartGraph();
    void InitPerformance();
    void OnPerformanceData(PerfDataKind kind) const;
    LRESULT OnPerformanceRefresh();
    void OfferPerformanceView() const;
    bool IsMonitoringOn();

    Ref<IExclusionStore> m_spExclusionStore;
    Ref<CPerformance> m_spPerformance;
    Ref<IHtmlDialog> m_spZoomDialog;
    HWND m_hZoomWnd = nullptr;
    bool m_bPerfEnabled = false;
};

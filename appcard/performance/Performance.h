#pragma once

#include <cf/CountedObject.h>
#include <crv/HtmlPage.h>
#include <pxw/Reputation.h>

// The wParam of RWM_PERFDATAREADY.
enum class PerfDataKind : int32_t
{
    Samples = 2,
    Passive = 3,
    History = 4,
};

// Feeds the graphs of a file-details card and of its zoom popup, on the card's thread. The plugin reaches it only
// through RWM_PERFDATAREADY and RWM_PERFREFRESH, which the card's window receives.
class CPerformance final : public CCountedObjectBase
{
public:
    static bool IsAvailable(IReputationResult* source);

    // While monitoring is off: only listens for the plugin's wish to refresh.
    HRESULT StartPassive(HWND window);
    bool IsPassive() const;

    HRESULT Attach(HWND window, IReputationResult* source);
    HRESULT SetPage(IHtmlPageObject* page);
    HRESULT Refresh();
    HRESULT OnDataMessage(PerfDataKind kind);
    HRESULT ClearValues();
    HRESULT RestoreValues();
};

/*
 * Reads processor samples through plugin objects and draws them as graphs on the card and in the
 * zoom popup. Attach loads the sources, SetPage names the page and Refresh starts the drawing;
 * from then on each message about new samples reloads the series and publishes them. m_axis sets
 * how many slots a series has, and the history is placed relative to m_tLastLoad, the time of the
 * last load.
 */
#include "appcard/performance/Performance.h"

#include "JsonValue.h"
#include "details/reputation/Plugin.h"
#include "module/FrameworkResults.h"

#include <bit>
#include <cstring>

namespace
{
template <class Interface>
HRESULT EnsurePluginObject(Ref<Interface>& object)
{
    // Existing objects are kept, so loading again works with the same sources.
    return object ? S_OK : MapFrameworkResult(CreatePxwObject(object));
}

// S_FALSE when the list has no such item. Without a kind, any will do.
HRESULT ReadSamples(cf::IObjectList* items, DWORD wantedType, std::optional<DWORD> wantedKind, cf::Bytes& samples)
{
    for (const auto& item : cf::ItemsOf<IPerfDataItem>(items))
    {
        DWORD kind = 0;
        DWORD type = 0;
        if (wantedKind)
        {
            RETURN_IF_FAILED(item->GetKind(&kind));
            RETURN_IF_FAILED(item->GetType(&type));
        }
        else
            TraceIfFailed(item->GetType(&type));
        // Without a wanted kind, the kind is compared with itself and the type alone decides. The
        // first match ends the search.
        if (type != wantedType || kind != wantedKind.value_or(kind))
            continue;

        Ref<cf::IBufferValue> values;
        uint64_t count = 0;
        RETURN_IF_FAILED(item->GetValues(&values, &count));
        // A success without a buffer has no samples, which is no failure.
        if (values)
            samples.assign(values->GetData(), values->GetData() + std::min<uint64_t>(count, values->GetSize()));
        return S_OK;
    }
    return S_FALSE;
}

HRESULT ReadStamps(IPerfHistorySource& source, std::vector<uint64_t>& stamps)
{
    Ref<cf::IBufferValue> buffer;
    uint64_t count = 0;
    RETURN_IF_FAILED(source.GetTimestamps(&buffer, &count));

    // The count is limited to what the buffer holds: 100 bytes have room for 12 stamps of 8 bytes,
    // even if 20 are announced.
    stamps.resize(buffer ? std::min<uint64_t>(count, buffer->GetSize() / sizeof(FILETIME)) : 0);
    if (!stamps.empty())
        std::memcpy(stamps.data(), buffer->GetData(), stamps.size() * sizeof(FILETIME));
    return S_OK;
}

// The third series, of markers, is always empty.
void SendSeries(IHtmlPageObject& page, const Series& computer, const Series& file)
{
    // Both lengths are those of the file's series.
    TraceIfFailed(
        page.CallScript("setData", json::array({PERFORMANCE_GRAPH_ID, JsonFromBytes(computer), JsonFromBytes(file),
                                                JsonFromBytes({}), file.size(), file.size()})));
}
} // namespace

CPerformance::~CPerformance()
{
    if (m_spHistorySource)
        TraceIfFailed(m_spHistorySource->Close());
}

bool CPerformance::IsAvailable(IReputationResult* source) noexcept
{
    return source && SUCCEEDED(Guarded([&] {
               Ref<IPerfAvailability> availability;
               const auto callback = MakeObject<CPerformanceCallback>(nullptr, PerfDataKind::Samples);
               RETURN_IF_FAILED(EnsurePluginObject(availability));
               RETURN_IF_FAILED(availability->Init(callback.Get(), PERF_RECENT_MINUTES));
               // Declared after Init has succeeded, so that each later way out, early returns
               // included, is paired with Uninit.
               const ScopeExit uninit([&] { TraceIfFailed(availability->Uninit()); });

               RETURN_IF_FAILED(availability->SetSource(source, PERFMEASURE_CPU));
               return availability->Check(PERFMEASURE_CPU);
           }));
}

HRESULT CPerformance::StartPassive(HWND window) noexcept
{
    return Guarded([&] {
        const cf::CSyncLock lock(m_cs);
        m_bStarted = true;
        // An invalid window leaves the earlier handle in place.
        if (IsWindow(window))
            m_hWnd = window;

        RETURN_IF_FAILED(EnsurePluginObject(m_spHistorySource));
        m_spHistorySource->SetSampling(false);
        return m_spHistorySource->RegisterCallback(
            MakeObject<CPerformanceCallback>(m_hWnd, PerfDataKind::Passive).Get());
    });
}

HRESULT CPerformance::Attach(HWND window, IReputationResult* source) noexcept
{
    return Guarded([&] {
        const cf::CSyncLock lock(m_cs);
        RETURN_HR_IF(E_HANDLE, !IsWindow(window));
        m_hWnd = window;
        // Without a source nothing is loaded, and no sample source is created here. While there is
        // none, Refresh and Publish have nothing to draw and return S_OK.
        RETURN_HR_IF_EXPECTED(S_OK, !source);

        TraceIfFailed(source->GetText(Fact::Path, &m_spFileText));
        return Load();
    });
}

HRESULT CPerformance::SetPage(IHtmlPageObject* page) noexcept
{
    const cf::CSyncLock lock(m_cs);
    RETURN_HR_IF(E_POINTER, !page);
    // Callbacks that a later Load registers go to this window, which is a reason to set the page
    // before Refresh.
    TraceIfFailed(page->GetHwnd(&m_hWnd));
    m_spCardPage = page;
    return S_OK;
}

HRESULT CPerformance::Refresh() noexcept
{
    return Guarded([&] {
        const cf::CSyncLock lock(m_cs);
        // Publish returns early until this is set, so it has to precede the call of OnDataMessage
        // below.
        m_bGraphsStarted = true;
        // Sized before anything can fail, or no later sample could be drawn.
        m_liveHistory = EmptySeries(m_axis.HistorySlots());
        RETURN_HR_IF_EXPECTED(S_OK, !m_spSampleSource);
        RETURN_IF_FAILED(ReloadLive());

        const HRESULT loaded = TraceIfFailed(Load());
        // Draws even if the load has failed, with whatever series there are. The result of the
        // load is the one returned.
        OnDataMessage(PerfDataKind::Samples);
        return loaded;
    });
}

HRESULT CPerformance::OnDataMessage(PerfDataKind kind) noexcept
{
    return Guarded([&] {
        RETURN_HR_IF_EXPECTED(S_OK, kind != PerfDataKind::Samples && kind != PerfDataKind::History);
        // New samples are published even when the history cannot be reloaded; a message about the
        // history alone draws nothing.
        const HRESULT reloaded = ReloadHistory();
        return kind == PerfDataKind::Samples ? Publish() : reloaded;
    });
}

HRESULT CPerformance::Load()
{
    FILETIME now;
    GetSystemTimeAsFileTime(&now);
    // Taken before anything is read. The same moment sets the start of the requested period below
    // and is the reference for PlaceHistory.
    m_tLastLoad = std::bit_cast<uint64_t>(now);

    RETURN_IF_FAILED(EnsurePluginObject(m_spSampleSource));
    RETURN_IF_FAILED(EnsurePluginObject(m_spHistorySource));
    m_spHistorySource->SetSampling(true);

    const auto callback = MakeObject<CPerformanceCallback>(m_hWnd, PerfDataKind::Samples);
    TraceIfFailed(m_spHistorySource->RegisterCallback(callback.Get()));
    TraceIfFailed(m_spSampleSource->RegisterCallback(callback.Get()));
    ReadInterval();

    // FILETIME counts units of 100 nanoseconds, 10,000,000 to a second, so the seconds are scaled
    // before they are subtracted.
    const auto first = std::bit_cast<FILETIME>(m_tLastLoad - TimeAxis::HISTORY_SECONDS * FILETIME_TICKS_PER_SECOND);
    SYSTEMTIME start{};
    FileTimeToSystemTime(&first, &start);
    return TraceIfFailed(m_spHistorySource->GetItems(&start, &m_spItemList));
}

void CPerformance::ReadInterval()
{
    Ref<IPerfSettings> settings;
    if (FAILED(EnsurePluginObject(settings)))
        return;

    TraceIfFailed(settings->Open());
    // If the interval cannot be read, the axis stays as it was.
    if (DWORD seconds = 0; SUCCEEDED(TraceIfFailed(settings->GetValue(PERFSETTING_INTERVAL, &seconds))))
        m_axis = TimeAxis(seconds);
}

HRESULT CPerformance::ReloadHistory()
{
    cf::Bytes samples;
    const HRESULT read = ReadSamples(m_spItemList.Get(), PERFTYPE_HISTORY, PERFKIND_SYSTEM, samples);
    // No history item is no failure: the series drawn so far stays.
    RETURN_HR_IF_EXPECTED(FAILED(read) ? read : S_OK, read != S_OK);
    // The exchange stands first so that the new count is always stored. If the count changes, say
    // from 120 to 121, or the axis has another length, the series starts empty; otherwise the
    // samples are placed over the old ones.
    if (std::exchange(m_nLastSampleCount, samples.size()) != samples.size() ||
        m_history.size() != m_axis.HistorySlots())
        m_history = EmptySeries(m_axis.HistorySlots());

    std::vector<uint64_t> stamps;
    RETURN_IF_FAILED(ReadStamps(*m_spHistorySource, stamps));
    PlaceHistory(m_history, samples, stamps, m_tLastLoad, m_axis);
    return S_OK;
}

HRESULT CPerformance::ReloadLive()
{
    Ref<cf::IObjectList> items;
    cf::Bytes samples;
    m_spSampleSource->GetProcessItems(m_spFileText.Get(), &items);
    const HRESULT read = ReadSamples(items.Get(), PERFTYPE_LIVE, std::nullopt, samples);
    RETURN_IF_FAILED_EXPECTED(read);
    // A list without a live item keeps the earlier series, while no list at all replaces it with
    // one built from no samples.
    if (read == S_OK || !items)
        m_live = LiveSeries(samples, m_axis.RecentSlots());
    return S_OK;
}

HRESULT CPerformance::Publish()
{
    RETURN_HR_IF_EXPECTED(S_OK, !m_spSampleSource || !m_bGraphsStarted);
    const HRESULT reloaded = ReloadLive();
    const size_t slots = m_axis.RecentSlots();
    // The live history must be longer than the recent part: with 60 recent slots, a length of 60
    // draws nothing and 61 does. Until Refresh has sized it, there is nothing to scroll.
    RETURN_HR_IF_EXPECTED(reloaded, slots == 0 || m_liveHistory.size() <= slots);

    // If the reload failed, this is still the earlier series, and it is drawn again.
    const Series live = SeriesTail(m_live, slots);
    ScrollLiveHistory(m_liveHistory, live);
    // The card shows only the recent end of the history; the popup gets the full length of both
    // series.
    if (m_spCardPage)
        SendSeries(*m_spCardPage, SeriesTail(m_history, slots), live);
    if (m_spZoomPage)
        SendSeries(*m_spZoomPage, m_history, m_liveHistory);
    return reloaded;
}

HRESULT CPerformance::CallGraph(IHtmlPageObject& page, const char* function) const
{
    // The id is empty until Refresh has started the graphs.
    return TraceIfFailed(page.CallScript(function, json::array({m_bGraphsStarted ? PERFORMANCE_GRAPH_ID : ""})));
}

HRESULT CPerformance::ClearValues() noexcept
{
    return Guarded([&] {
        RETURN_HR_IF_EXPECTED(E_POINTER, !m_spCardPage);
        CallGraph(*m_spCardPage, "clearValues");

        // Pages expect a second call for a second graph, which has no id.
        const HRESULT result = m_spCardPage->CallScript("clearValues", json::array({""}));
        // With a popup open, its result replaces that of the card page.
        return m_spZoomPage ? CallGraph(*m_spZoomPage, "clearValues") : result;
    });
}

HRESULT CPerformance::RestoreValues() noexcept
{
    return Guarded([&] {
        RETURN_HR_IF_EXPECTED(E_POINTER, !m_spCardPage);
        const HRESULT result = CallGraph(*m_spCardPage, "restoreValues");
        return m_spZoomPage ? CallGraph(*m_spZoomPage, "restoreValues") : result;
    });
}

void CPerformance::AttachZoomPage(Ref<IHtmlPageObject> body) noexcept
{
    const cf::CSyncLock lock(m_cs);
    // Stored before publishing, so that the popup is drawn at once instead of waiting for the next
    // sample.
    m_spZoomPage = std::move(body);
    Guarded([&] { return Publish(); });
}

void CPerformance::DetachZoomPage() noexcept
{
    const cf::CSyncLock lock(m_cs);
    // From here on Publish, ClearValues and RestoreValues serve the card page alone.
    m_spZoomPage.Reset();
}

/*
 * Fills in the part of the card that tells about its file: presence, icon, origin and digests.
 * OnFileInfoReady runs the steps, the first time also showing the file's state and starting a
 * watch on it. If the page has no place for the origin yet, a timer posts WMU_FILEINFO_READY for
 * another try; a second timer tells the window to notify that the card is ready. Both timers end
 * in OnTimer.
 */
#include "appcard/AppCardBaseDocument.h"

#include "module/Markup.h"
#include "module/TextUtilities.h"

#include <cf/ErrorReport.h>

namespace
{
constexpr UINT_PTR TIMER_APPCARD_FILEINFO_RETRY = 201;
constexpr UINT_PTR TIMER_APPCARD_READY = 202;
constexpr UINT TIMER_PERIOD_MS = 1000;
// ShowLineage sets the retry timer only while its count is below this. From a count of 0 that
// gives three repeats after the first try, about a second apart.
constexpr UINT MAX_LINEAGE_RETRIES = 3;
} // namespace

LRESULT CAppCardBaseDocument::OnFileInfoReady()
{
    if (FAILED(CheckCardReady()))
        return FALSE;
    // The flag is cleared as it is read, so a repeated message does not start a second watch on
    // the file.
    if (std::exchange(m_bFirstFileInfo, false))
        ShowFileState();

    // Setting a timer again under the same id replaces the pending one, so a retry within the
    // second starts the wait anew and does not add a second notice.
    SetTimer(CardWindow(), TIMER_APPCARD_READY, TIMER_PERIOD_MS, nullptr);
    const auto rows = Card().Get(CARDPROP_FILEORIGINHTML);
    return rows ? ShowLineage(*rows) : TRUE;
}

void CAppCardBaseDocument::ShowFileState()
{
    const CStringW path = FilePath();
    const bool present = !path.IsEmpty() && m_spInspector->FileIsPresent(path);
    // An empty path is shown as a missing file too, and ends the method without telling the owner.
    SetPageString("fileDoesNotExist", present ? L"No" : L"Yes");
    if (path.IsEmpty())
        return;

    if (Ref<IHtmlPageObject> icon; SUCCEEDED(TraceIfFailed(m_spCardPage->QuerySelector("img[type=\"icon\"]", icon))))
        icon->SetStringProperty("filename", path);

    // The shell cannot show what lies deeper.
    if (path.GetLength() > MAX_PATH)
        OnFileGone();

    // The length of the path does not decide this: a present file of 261 characters has lost its
    // locate link above, but is still watched.
    if (!present)
    {
        TraceInfo(L"The card's file is not there: %s", path);
        NotifyOwnerRefresh();
        return;
    }
    m_spFileWatch = MakeObject<WatchFileThread>(m_spInspector, path, CardWindow());
    ReportIfFailed(m_spFileWatch->Start());
}

LRESULT CAppCardBaseDocument::ShowLineage(const CStringW& rows)
{
    const Ref<IHtmlPage> page = Page();
    Ref<IHtmlPageObject> origin;
    // A page that is not there is treated like one without the origin element: both are tried
    // again until the retries are used up.
    if (FAILED(TraceIfFailed(page ? page->QuerySelector("li[FileOrigin]", origin) : E_FAIL)))
    {
        if (m_nLineageRetries < MAX_LINEAGE_RETRIES)
        {
            ++m_nLineageRetries;
            SetTimer(CardWindow(), TIMER_APPCARD_FILEINFO_RETRY, TIMER_PERIOD_MS, nullptr);
        }
        return FALSE;
    }
    if (FAILED(TraceIfFailed(origin->SetBoolProperty("hasContent", TRUE))))
        return FALSE;

    ShowDigests();
    if (Ref<IHtmlPageObject> list;
        SUCCEEDED(TraceIfFailed(m_spCardPage->QuerySelector("ul[where] ul[fileorpath]", list))))
        TraceIfFailed(AppendHtml(*list, Markup::FromTrusted(rows)));
    // The digests and the rows are extras by now: if the list is not found, that is traced and the
    // answer is still TRUE.
    return TRUE;
}

void CAppCardBaseDocument::ShowDigests() const
{
    if (!m_spReputation)
        return;

    Ref<IReputationResult> result;
    TraceIfFailed(m_spReputation->Query(&result, QueryKind::Reputation));
    // The two digests differ in their order of preference. SHA-256 comes from the query's result
    // whenever there is one, and from the card only without it; MD5 comes from the card first, and
    // from the result only if the card has none.
    const Ref<cf::IBufferValue> sha = result ? ReadBuffer(*result, Fact::Sha256) : Card().Get(CARDPROP_FILEHASH32);
    Ref<cf::IBufferValue> md5 = Card().Get(CARDPROP_FILEHASH16);
    if (!md5 && result)
        md5 = ReadBuffer(*result, Fact::Md5);

    if (sha)
        SetPageString("sha", ToHexString(sha->View()));
    if (md5)
        SetPageString("md5", ToHexString(md5->View()));
}

void CAppCardBaseDocument::OnFileGone()
{
    SetPageString("disable_locatelink", L"Yes");
    NotifyOwnerRefresh();
}

void CAppCardBaseDocument::OnDeviceRemoved()
{
    // The removed device need not be the one that holds the file. While the file is still found,
    // the watch and the locate link stay.
    if (m_spInspector->FileIsPresent(FilePath()))
        return;
    if (m_spFileWatch)
        m_spFileWatch->Stop();
    OnFileGone();
}

HRESULT CAppCardBaseDocument::OnTimer(UINT_PTR id)
{
    if (id != TIMER_APPCARD_FILEINFO_RETRY && id != TIMER_APPCARD_READY)
        return S_OK;

    // A window timer repeats until it is killed. Without this, each of the two would post its
    // message again every 1000 ms.
    KillTimer(CardWindow(), id);
    if (id == TIMER_APPCARD_FILEINFO_RETRY)
        PostToCard(WMU_FILEINFO_READY);
    else if (const HWND window = NotifyWindow())
        PostMessageW(window, RWM_APPCARD_OWNERNOTIFY, reinterpret_cast<WPARAM>(CardWindow()), 0);
    return S_OK;
}

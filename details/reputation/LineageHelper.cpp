/*
 * Gathers a file's lineage on a job thread and renders it as markup. Run guards Gather, which
 * fills a collection of its own: first from the query or from the card's cached lineage, then with
 * the lineage facts and the markup built from them. Deliver copies that collection into the card
 * and tells the window. The lock covers the window handle and the card member but is not held
 * during the query, so SetWindow and SetSink need not wait for the service.
 */
#include "details/reputation/LineageHelper.h"

#include "details/reputation/Plugin.h"
#include "details/reputation/ReputationHelper.h"
#include "module/Collections.h"
#include "module/Markup.h"
#include "strings/ReputationStrings.h"
#include "tocsin/CardProperties.h"
#include "tocsin/WindowMessages.h"

namespace
{
// The value is formatted into IDS_LINEAGE_ROW, so renumbering an entry changes the markup.
enum class RowKind
{
    DownloadedOrigin = 0,
    Created = 1,
    LocalOrigin = 3,
    Gap = 5,
};

// Only these are borrowed from the card: whatever the job holds is written back later, over the card's own changes.
constexpr DWORD LINEAGE_KEYS[] = {
    CARDPROP_PXWLINEAGEOBJECT.id, CARDPROP_LINEAGECOUNT.id, CARDPROP_LINEAGEPRESET.id, CARDPROP_LINEAGENAME1.id,
    CARDPROP_LINEAGENAME2.id,     CARDPROP_LINEAGENAME3.id, CARDPROP_LINEAGENAME4.id,
};

// When the service does not know the file, a card with a cached result may have a cached lineage too.
HRESULT QueryOrBorrow(const CProperties& card, IReputation& service, const CProperties& results)
{
    Ref<IReputationResult> result;
    // The outcome is dropped because the call serves to name the file to the service. On the path
    // route it asks for plain reputation whatever the kind, so the query with lineage has to
    // follow.
    GetReputation(card, &service, result, QueryKind::WithLineage);
    const HRESULT queried = QueryReputation(service, result, QueryKind::WithLineage);
    if (SUCCEEDED(queried) || !GetReputationResultProperty(card))
        return queried;

    for (const DWORD key : LINEAGE_KEYS)
    {
        if (card->Contains(key))
            CopyCollectionEntry(key, results, card);
    }
    return S_OK;
}

Markup ChainRows(const CProperties& results, bool hasLocation)
{
    // A first name is enough to go on, whatever the count. Without one, a count of 3 still lets
    // the later names through, while 1 or 0 gives no rows.
    if (!results.Has(CARDPROP_LINEAGENAME1) && results.GetOrDefault(CARDPROP_LINEAGECOUNT) <= 1)
        return {};

    const CStringW second = results.GetOrDefault(CARDPROP_LINEAGENAME2);
    // The gap's text is a single space so that it passes the test for empty texts below. It needs
    // both a location and a second name.
    const std::pair<RowKind, CStringW> rows[] = {
        {hasLocation ? RowKind::DownloadedOrigin : RowKind::LocalOrigin, results.GetOrDefault(CARDPROP_LINEAGENAME1)},
        {RowKind::Gap, hasLocation && !second.IsEmpty() ? L" " : L""},
        {RowKind::Created, second},
        {RowKind::Created, results.GetOrDefault(CARDPROP_LINEAGENAME3)},
        {RowKind::Created, results.GetOrDefault(CARDPROP_LINEAGENAME4)},
    };

    const Markup row = Markup::Load(IDS_LINEAGE_ROW);
    Markup markup;
    for (int index = 0; const auto& [kind, text] : rows)
    {
        if (!text.IsEmpty())
            markup += row.Format(kind, index, text);
        // Skipped rows are counted too, so the second name has index 2 whether or not the gap at 1
        // is shown.
        ++index;
    }
    return markup;
}

Markup OriginList(const CProperties& card, const CProperties& results)
{
    const Markup head = Markup::Load(IDS_LINEAGE_NOTE);
    if (head.IsEmpty())
        return {};

    const CStringW note = card.GetOrDefault(CARDPROP_ORIGINNOTE);
    return (note.IsEmpty() ? Markup() : head.Format(note)) + ChainRows(results, card.Has(CARDPROP_LOCATION));
}
} // namespace

void CLineageHelper::SetWindow(HWND window)
{
    const cf::CSyncLock lock(m_lock);
    m_hWnd = window;
}

HRESULT CLineageHelper::SetSink(const CProperties& card)
{
    const cf::CSyncLock lock(m_lock);
    m_card = card;
    // The check comes after the assignment, so a null card is reported as an error but still
    // detaches the old one.
    RETURN_HR_IF(E_POINTER, !card);
    return S_OK;
}

void CLineageHelper::Run(const cf::CEvent& stop)
{
    Guarded([&] { return Gather(stop); });
}

CProperties CLineageHelper::Card() const
{
    const cf::CSyncLock lock(m_lock);
    return m_card;
}

HRESULT CLineageHelper::Gather(const cf::CEvent& stop)
{
    Ref<IReputation> service;
    RETURN_IF_FAILED_EXPECTED(CreatePxwObject(service));

    const auto results = CProperties::Create();
    RETURN_IF_FAILED_EXPECTED(QueryOrBorrow(Card(), *service, results));
    RETURN_HR_IF_EXPECTED(E_ABORT, stop.IsSet());

    // A failure is not passed on, and the markup is built from whatever facts have come in.
    ReadLineageFacts(results, service.Get());
    results.Set(CARDPROP_FILEORIGINHTML, OriginList(Card(), results).Html());
    RETURN_HR_IF_EXPECTED(E_ABORT, stop.IsSet());

    Deliver(results);
    return S_OK;
}

void CLineageHelper::Deliver(const CProperties& results) const
{
    const cf::CSyncLock lock(m_lock);
    if (!m_card || !IsWindow(m_hWnd))
        return;
    // The copy comes before the message, so that the window finds the data in place. Posting does
    // not wait for the window, which would otherwise keep the lock held.
    CopyKeyValueCollection(m_card, results);
    PostMessageW(m_hWnd, WMU_FILEINFO_READY, 0, 0);
}

/*
 * Finds the document class for a card's kind in a constant table and creates the object through
 * the creator in that row. Several kinds may share one class, as the signature, behavioural and
 * exploit kinds do, so the kind cannot be told from the class.
 */
#include "appcard/CardDocuments.h"

#include "appcard/cards/DownloadAdvisorDocument.h"
#include "appcard/cards/FileDetailsDocument.h"
#include "appcard/cards/FirewallAlertDocument.h"
#include "appcard/cards/QuarantineOptionsDocument.h"
#include "appcard/cards/RichInfectionDocument.h"
#include "appcard/cards/UnknownDocument.h"

#include <cf/ObjectTable.h>

namespace
{
struct CardDocument
{
    CardKind kind;
    ObjectCreator create;
};

// The search takes the first row that matches, so a second row for the same kind would never be
// used. A kind without a row is answered with OBJ_FALSE.
constexpr CardDocument CARD_DOCUMENTS[] = {
    {CardKind::FileDetails, CreateCountedObject<CFileDetailsDocument>},
    {CardKind::DownloadAdvisor, CreateCountedObject<CDownloadAdvisorDocument>},
    {CardKind::Signature, CreateCountedObject<CRichInfectionDocument>},
    {CardKind::Behavioural, CreateCountedObject<CRichInfectionDocument>},
    {CardKind::Exploit, CreateCountedObject<CRichInfectionDocument>},
    {CardKind::QuarantineOptions, CreateCountedObject<CQuarantineOptionsDocument>},
    {CardKind::FirewallAlert, CreateCountedObject<CFirewallAlertDocument>},
    {CardKind::Unknown, CreateCountedObject<CUnknownDocument>},
};
} // namespace

OBJRESULT CreateCardDocument(const CProperties& card, Ref<IHtmlPageDocument>& out) noexcept
{
    const CardKind kind = card.Get(CARDPROP_CARDKIND).value_or(CardKind::FileDetails);
    const auto* entry = std::ranges::find(CARD_DOCUMENTS, kind, &CardDocument::kind);
    if (entry == std::end(CARD_DOCUMENTS))
    {
        TraceWarning(L"Cards of kind %lu have no document", kind);
        return OBJ_FALSE;
    }

    // A reference that is already filled is refused, not replaced. This test has to follow the
    // lookup: with `out` filled, an unlisted kind must still answer OBJ_FALSE and not an error.
    RETURN_HR_IF(OBJERR_INVALIDARG, out);
    return entry->create(IHtmlPageDocument::ID, out.PutVoid(), nullptr);
}

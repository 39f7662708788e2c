/*
 * Fills the quarantine card with the file's name and origin, and corrects the origin once the
 * details arrive. FillFromAlert takes both from the reputation result; OnDetails later compares
 * the location in the details with the stored one and rewrites the row if they differ.
 */
#include "appcard/cards/QuarantineOptionsDocument.h"

#include "SafeStringLoader.h"
#include "details/FileNames.h"
#include "details/reputation/ReputationHelper.h"
#include "strings/ReputationStrings.h"

HRESULT CQuarantineOptionsDocument::FillFromAlert()
{
    const CProperties card = Card();
    RETURN_HR_IF(E_POINTER, !card);
    // The page is written also when the fill fails, and must still offer what a quarantined file needs.
    card.Set(CARDPROP_PAGEKIND, PageKind::Quarantine);
    card.Set(CARDPROP_PAGESTYLE, CardButtons::Block);
    // A reputation that the card data bring is no stand-in for the service.
    RETURN_HR_IF(E_POINTER, !Reputation());

    // A result in the card data saves the lookup. A new one is used only here and is not stored by
    // this method.
    Ref<IReputationResult> result = GetReputationResultProperty(card);
    if (!result)
        RETURN_IF_FAILED(GetReputation(card, Reputation(), result));

    // A name that the alert brought takes precedence over the one from the reputation.
    if (!card.Has(CARDPROP_FILENAME))
    {
        Ref<cf::IValueObject> name;
        RETURN_IF_FAILED(result->GetText(Fact::Name, &name));
        card.Set(CARDPROP_FILENAME, WithoutQuotes(name->GetText()));
    }
    if (const auto location = ReadLocation(*result))
        card.Set(CARDPROP_LOCATION, *location);
    return S_OK;
}

HRESULT CQuarantineOptionsDocument::OnDetails(IReputationResultList& details)
{
    Ref<IHtmlPageObject> row;
    Ref<IReputationResult> result;
    RETURN_IF_FAILED(CardPage()->GetPageObject("whereurl", row));
    RETURN_IF_FAILED(details.GetEntry(0, &result));
    const auto location = result ? ReadText(*result, Fact::Location) : std::nullopt;
    // Details without a location leave the row and the card data as they are.
    RETURN_HR_IF_EXPECTED(S_FALSE, !location);

    const CProperties card = Card();
    // A difference in case alone does not rewrite the row, but the card data take the new location
    // either way.
    if (card.GetOrDefault(CARDPROP_LOCATION).CompareNoCase(*location) != 0)
    {
        CStringW format = L"%s";
        SafeLoadString(format, IDS_ROW_LOCATION);
        RETURN_IF_FAILED(row->SetText(Formatted(format, *location)));
    }
    card.Set(CARDPROP_LOCATION, ReadLocation(*result).value_or(*location));
    return S_OK;
}

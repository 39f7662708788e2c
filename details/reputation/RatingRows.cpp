/*
 * Brings the rating rows of an open card page up to date with a reputation result. ShowRatingRows
 * runs the row methods in turn; they write to the page and hand the outcome, with the new value,
 * to StoreIfShown for the card data. Prevalence, age and trust also report whether they differ
 * from the card, and on a download page such a change renews the advice text.
 */
#include "details/page/LevelTexts.h"
#include "details/reputation/DetailRows.h"
#include "details/reputation/FileAge.h"

#include <cf/Guard.h>

void CDetailRows::ShowRatingRows() const
{
    bool hasChanged = ShowPrevalence();
    // Reports nothing, so a new days text alone does not renew the advice.
    ShowDays();
    hasChanged |= ShowAge();
    const Rating userTrust = ShowUserTrust();

    // Without a trust value the advice stays as it is too, even if prevalence or age has changed.
    const auto trust = FindRow<DWORD>("trust", Fact::TrustRating);
    if (!trust)
        return;

    // Only good news replaces the trust that the card opened with, and it never overrules the user.
    std::optional<Rating> shownTrust;
    if (trust->value > DWORD{TRUST_POOR} && userTrust != USERTRUST_TRUSTED)
    {
        shownTrust = static_cast<Rating>(trust->value);
        hasChanged |= ShowTrust(*shownTrust);
    }
    // shownTrust may be empty here, since a change of prevalence or age is enough to renew the
    // advice.
    if (hasChanged && m_card.Get(CARDPROP_PAGEKIND) == PageKind::Download)
        ShowDownloadAdvice(shownTrust);
}

bool CDetailRows::ShowPrevalence() const
{
    const auto row = FindRow<DWORD>("prevalence", Fact::PrevalenceRating);
    if (!row)
        return false;
    // Filled once and then left alone, whereas CARDPROP_PREVALENCERATING follows later results.
    if (!m_card.Has(CARDPROP_PREVALENCEVALUE))
        m_card.Set(CARDPROP_PREVALENCEVALUE, row->value);

    const auto prevalence = static_cast<Rating>(row->value);
    // A card without a rating counts as NOT_RATED, so a first result of NOT_RATED is no change.
    if (m_card.Get(CARDPROP_PREVALENCERATING).value_or(NOT_RATED) == prevalence)
        return false;

    TraceIfFailed(row->element->SetText(LoadLevelText(prevalence)));
    // If the label cannot be set, the stored rating stays old, and the next call sees a difference
    // and tries again.
    if (SUCCEEDED(SetLabel("[prevalencelabel]", LoadPrevalenceText(prevalence))))
        StoreIfShown(m_page.SetIntProperty("prevalenceRating", prevalence), CARDPROP_PREVALENCERATING, prevalence);
    return true;
}

void CDetailRows::ShowDays() const
{
    const auto firstSeen = ReadQword(m_result, Fact::FirstSeenTime);
    if (!firstSeen)
        return;
    if (!m_card.Has(CARDPROP_AGEBASETIME))
        m_card.Set(CARDPROP_AGEBASETIME, *firstSeen);
    if (m_card.Get(CARDPROP_AGETIME) == firstSeen || FAILED(FormatFileAge(m_card, *firstSeen)))
        return;

    TraceIfFailed(m_page.RemoveProperty("days"));
    // Without an age text both page properties go and CARDPROP_AGETIME keeps its old value, so a
    // later call with the same time is not skipped.
    if (const auto text = m_card.Get(CARDPROP_AGETEXT))
        StoreIfShown(m_page.SetStringProperty("daysset", *text), CARDPROP_AGETIME, *firstSeen);
    else
        TraceIfFailed(m_page.RemoveProperty("daysset"));
}

bool CDetailRows::ShowAge() const
{
    const auto row = FindRow<Rating>("age", Fact::AgeRating);
    if (!row || m_card.Get(CARDPROP_AGERATING).value_or(NOT_RATED) == row->value)
        return false;

    if (SUCCEEDED(SetLabel("[agelabel]", LoadAgeText(row->value))))
        StoreIfShown(m_page.SetIntProperty("ageRating", row->value), CARDPROP_AGERATING, row->value);
    return true;
}

// An unknown rating comes back as USERTRUST_NONE, which does not keep the caller from showing the
// service's trust.
Rating CDetailRows::ShowUserTrust() const
{
    const auto rating = ReadFact<Rating>(m_result, Fact::UserTrustRating);
    if (rating)
        StoreIfShown(m_page.SetIntProperty("userTrustRating", *rating), CARDPROP_USERTRUSTRATING, *rating);
    return rating.value_or(USERTRUST_NONE);
}

bool CDetailRows::ShowTrust(Rating trust) const
{
    // Compared before StoreIfShown is given the same property, or a change could look like none.
    // Unlike prevalence and age, a card without any trust rating counts as changed.
    const bool hasChanged = m_card.Get(CARDPROP_TRUSTRATING) != trust;
    StoreIfShown(m_page.SetIntProperty("trustRating", trust), CARDPROP_TRUSTRATING, trust);
    return hasChanged;
}

void CDetailRows::ShowDownloadAdvice(std::optional<Rating> shownTrust) const
{
    // The text of a bad download names its threat, and no rating may talk that away.
    const Verdict verdict = MapLevelToRating(m_card.GetOrDefault(CARDPROP_REPUTATIONLEVEL));
    if (verdict == Verdict::Bad)
        return;

    if (shownTrust && verdict == Verdict::Unproven)
    {
        if (m_page.ReadProperty("graygood"))
            m_card.Set(CARDPROP_GRAYGOOD, true);
        else
            TraceIfFailed(m_page.SetBoolProperty("graygood", true));
    }
    // An empty shownTrust compares unequal to TRUST_TRUSTED, so a trust that was held back does
    // not affect the text.
    SetLabel("[ThreatDetails]", LoadTrustDetailsText(static_cast<Rating>(verdict), shownTrust == TRUST_TRUSTED));
}

HRESULT CDetailRows::SetLabel(const char* selector, const CStringW& text) const
{
    Ref<IHtmlPageObject> label;
    RETURN_IF_FAILED_EXPECTED(m_page.QuerySelector(selector, label));
    return TraceIfFailed(label->SetText(text));
}

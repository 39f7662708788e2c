#include "CardPage.h"

#include <algorithm>

namespace
{
struct DefaultId
{
    CardElement element;
    const wchar_t* id;
};

// Searched by Id when the owner has no id for an element. An element without a row here, such as
// Quarantine, falls back to an empty id.
constexpr DefaultId DEFAULT_IDS[] = {
    {CardElement::Option, L"spDontAskAgainID"},
    {CardElement::Help, L"sHelpIDString"},
    {CardElement::LocateFile, L"spLocateThisFile"},
    {CardElement::CheckNow, L"spCheckNow"},
    {CardElement::UserTrust, L"spUserTrust"},
    {CardElement::Settings, L"spFooterLinkID"},
    {CardElement::Cancel, L"spCancelID"},
    {CardElement::Allow, L"spAllowID"},
    {CardElement::Block, L"spBlockID"},
    {CardElement::Delete, L"spDeleteID"},
    {CardElement::Restore, L"spRestoreID"},
    {CardElement::RemoveFromHistory, L"spRemoveFromHistoryID"},
    {CardElement::Submit, L"spSubmitID"},
    {CardElement::Exclude, L"spExcludeID"},
    {CardElement::RestoreAndExclude, L"spRestoreExcludeID"},
    {CardElement::Review, L"spReviewID"},
    {CardElement::RepairTool, L"spRepairToolID"},
    {CardElement::AllowAlways, L"spAllowAllwaysID"},
    {CardElement::PermitOnce, L"spPermitOnceID"},
    {CardElement::PermitInstance, L"spPermitInstanceID"},
    {CardElement::BlockAlways, L"spBlockAlwaysID"},
    {CardElement::BlockOnce, L"spBlockOnceID"},
    {CardElement::BlockInstance, L"spBlockInstanceID"},
    {CardElement::ManualConfigure, L"spManualConfigureID"},
    {CardElement::AutoConfigure, L"spAutoConfigureID"},
    {CardElement::PermitTraffic, L"spPermitTrafficID"},
    {CardElement::Terminate, L"spTerminateID"},
    {CardElement::Options, L"spActions_Details"},
    {CardElement::Copy, L"spCopy"},
    {CardElement::Details, L"spLaunchDetailsID"},
    {CardElement::AltAllow, L"spAltAllowID"},
    {CardElement::AltBlock, L"spAltBlockID"},
    {CardElement::AltDelete, L"spAltDeleteID"},
    {CardElement::SiteReport, L"spLinkMoreWebVet"},
};
} // namespace

CPageFields::CPageFields(const PageLayout& layout)
    : CPageFields(json::object({{L"pagestyle", layout.pageStyle},
                                {L"contentstyle", layout.contentStyle},
                                {L"footerstyle", layout.footerStyle}}))
{
}

CPageFields::CPageFields(const json::value& style)
{
    // The style travels as one nested object in a field of its own, so it is in place before a
    // composer adds anything.
    Add({{Field::Style, style}});
}

CPageFields CPageFields::ForFooter()
{
    return CPageFields(json::object({{L"pagestyle", PAGESTYLE_FOOTER}}));
}

void CPageFields::Add(std::initializer_list<Entry> entries)
{
    // The page knows a field by its number: the key is the enum value written in decimal.
    // Renumbering Field would therefore break the agreement with the page's script.
    for (const auto& [field, value] : entries)
        TraceIfFailed(JsonSetMember(m_fields, std::to_string(static_cast<int>(field)).c_str(), value));
}

void CCardPage::SetText(const char* name, const CStringW& text) const
{
    TraceIfFailed(m_spPage->SetStringProperty(name, text));
}

void CCardPage::Remove(const char* name) const
{
    TraceIfFailed(m_spPage->RemoveProperty(name));
}

void CCardPage::Refresh(const char* element) const
{
    Ref<IHtmlPageObject> found;
    // An element that cannot be found is traced and skipped.
    if (SUCCEEDED(TraceIfFailed(m_spPage->GetPageObject(element, found))))
        TraceIfFailed(found->Refresh());
}

HRESULT CCardPage::Call(const char* script, const json::value& argument) const
{
    const HRESULT result = m_spPage->CallScript(script, argument);
    // Traced here with the script's name, so a caller may ignore the result.
    if (FAILED(result))
        TraceError(L"The card page's %hs failed with 0x%08X", script, result);
    return result;
}

void CCardPage::OfferSettings(SettingsKind kind) const
{
    if (const auto id = FindId(CardElement::Settings))
        Call("settingslink", json::object({{L"type", kind}, {L"name", *id}}));
}

std::optional<CStringW> CCardPage::FindId(CardElement element) const
{
    Ref<cf::IValueObject> id;
    // Success with no object also means that there is no id. An id whose text is empty is still
    // returned as found.
    if (FAILED(m_owner.GetElementId(element, &id)) || !id)
        return std::nullopt;
    return id->GetText();
}

CStringW CCardPage::Id(CardElement element) const
{
    const auto* standIn = std::ranges::find(DEFAULT_IDS, element, &DefaultId::element);
    // The argument of value_or is evaluated even when the owner has an id, so the check against
    // the end of the table is needed in either case.
    return FindId(element).value_or(standIn != std::end(DEFAULT_IDS) ? standIn->id : L"");
}

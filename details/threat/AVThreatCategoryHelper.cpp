/*
 * Finds the category names and labels of a threat record. The public methods take a category id
 * from the threat or from its source values, and LookUp fetches the text from the engine's primary
 * or secondary table. The label methods first try the label that the threat itself carries. The
 * language found and both tables are kept in members, so later calls reuse them.
 */
#include "details/threat/AVThreatCategoryHelper.h"

#include "details/threat/NestedObjects.h"

#include <cf/ErrorReport.h>
#include <cf/Paths.h>

CStringW AVThreatCategoryHelper::GetThreatCategoryName(IThreatRecord& threat)
{
    return LookUp(GetThreatCategoryId(threat), CATEGORYKEY_NAME);
}

CStringW AVThreatCategoryHelper::GetThreatCategoryLabel(IThreatRecord& threat)
{
    const auto own = GetOwnLabel(threat, THREATKEY_LABEL, THREATKEY_LABELLANGUAGE);
    return own ? *own : LookUp(GetThreatCategoryId(threat), CATEGORYKEY_LABEL);
}

// Goes by the source category, not by the one that GetThreatCategoryName uses.
CStringW AVThreatCategoryHelper::GetThreatNameById(IThreatRecord& threat)
{
    return LookUp(GetSourceCategoryId(threat), CATEGORYKEY_NAME);
}

CStringW AVThreatCategoryHelper::GetThreatLabelById(IThreatRecord& threat)
{
    const auto own = GetOwnLabel(threat, SOURCETHREATKEY_LABEL, SOURCETHREATKEY_LABELLANGUAGE);
    return own ? *own : LookUp(GetSourceCategoryId(threat), CATEGORYKEY_LABEL);
}

auto AVThreatCategoryHelper::GetThreatCategoryId(IThreatRecord& threat) -> std::optional<CategoryId>
{
    // The primary category wins if the threat has both. The flag travels with the id because it
    // tells LookUp which table the id belongs to.
    const bool isPrimary = threat.HasValue(THREATKEY_PRIMARYCATEGORY.id);
    const auto id = ReadValue(threat, isPrimary ? THREATKEY_PRIMARYCATEGORY : THREATKEY_SECONDARYCATEGORY);
    return id ? std::optional(CategoryId{*id, isPrimary}) : std::nullopt;
}

auto AVThreatCategoryHelper::GetSourceCategoryId(IThreatRecord& threat) -> std::optional<CategoryId>
{
    // Source categories are looked up in the primary table only.
    const auto id = ReadValue(threat, SOURCETHREATKEY_CATEGORY);
    return id ? std::optional(CategoryId{*id, true}) : std::nullopt;
}

// The language in which the scanner's own windows are installed.
LANGID AVThreatCategoryHelper::GetCategoryLanguage()
{
    // Zero means that the language has not been found yet.
    if (m_nLanguage != 0)
        return m_nLanguage;

    const auto folder = cf::ExpandPathVariable(L"%MUIDIR%");
    if (const auto file = folder ? cf::FindLocalizedFile(*folder, L"sweepui.loc") : std::nullopt)
        return m_nLanguage = file->language;

    ReportIfFailed(E_FAIL);
    // The fallback is not kept, so the next call searches for the file again.
    return GetUserDefaultLangID();
}

// The language counts only for tables not yet made. Each table is tried on its own, and S_OK says
// only that the provider was there: a table that failed stays null and is tried again at the next
// lookup.
HRESULT AVThreatCategoryHelper::InitCategoryTables(LANGID language)
{
    if (m_spPrimary && m_spSecondary)
        return S_OK;

    Ref<ICategoryTableProvider> provider;
    RETURN_IF_FAILED_EXPECTED(m_engine.Create(OBJID_CategoryTableProvider, provider));
    if (!m_spPrimary)
        CreatePrimaryTable(*provider, language);
    if (!m_spSecondary)
        ReportIfFailed(provider->CreateSecondaryTable(language, &m_spSecondary));
    return S_OK;
}

HRESULT AVThreatCategoryHelper::CreatePrimaryTable(ICategoryTableProvider& provider, LANGID language)
{
    Ref<IThreatObjectList> kinds;
    RETURN_IF_FAILED_EXPECTED(m_engine.Create(OBJID_EngineList, kinds));
    // The list has to be filled before the provider gets it. A kind that cannot be enabled is
    // traced, and the table is made without it.
    for (const DWORD kind : CATEGORY_KINDS)
        TraceIfFailed(kinds->EnableKind(kind));
    return ReportIfFailed(provider.CreatePrimaryTable(kinds.Get(), language, &m_spPrimary));
}

// A label without a language is taken to be in the user's.
std::optional<CStringW> AVThreatCategoryHelper::GetOwnLabel(IThreatRecord& threat, Property<CStringW> label,
                                                            Property<DWORD> language)
{
    const auto written = ReadValue(threat, language);
    const CStringW text = GetThreatStringText(threat, label);
    // With the user interface in 0x0409, a label marked 0x0407 is passed over and the caller takes
    // the table's. The interface language is determined only if there is a text with a language to
    // compare.
    return !text.IsEmpty() && (!written || written == GetCategoryLanguage()) ? std::optional(text) : std::nullopt;
}

CStringW AVThreatCategoryHelper::LookUp(std::optional<CategoryId> category, Property<CStringW> text)
{
    // A threat without a category ends here, before any table is loaded.
    if (!category || FAILED(InitCategoryTables(GetCategoryLanguage())))
        return {};

    Ref<IThreatRecord> entry;
    const Ref<IThreatRecord>& table = category->isPrimary ? m_spPrimary : m_spSecondary;
    if (FAILED(TraceIfFailed(GetNestedRecord(table.Get(), category->id, entry))))
        return {};
    return GetThreatStringText(*entry, text);
}

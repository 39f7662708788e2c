#include "details/threat/DetailSections.h"

#include "SafeStringLoader.h"
#include "SectionDetailsImpl.h"
#include "strings/ThreatStrings.h"
#include "tocsin/CardProperties.h"

#include <algorithm>

namespace
{
struct SectionTitle
{
    Section section;
    UINT title;
};

constexpr SectionTitle SECTION_TITLES[] = {
    {Section::RelatedThreats, IDS_SECTION_RELATED}, {Section::Files, IDS_SECTION_FILES},
    {Section::Registry, IDS_SECTION_REGISTRY},      {Section::Startup, IDS_SECTION_STARTUP},
    {Section::Network, IDS_SECTION_NETWORK},        {Section::Settings, IDS_SECTION_SETTINGS},
    {Section::Cookies, IDS_SECTION_COOKIES},        {Section::Other, IDS_SECTION_OTHER},
};
} // namespace

// The row and its key are made before the section changes, so that a failure leaves it as it was.
bool CDetailSections::AddSectionItem(Section section, const Markup& row)
{
    CStringW html = row.Html();
    std::wstring key(CStringW(html).MakeLower().View());
    if (const auto found = m_sections.find(section); found != m_sections.end())
        return found->second.Add(std::move(html), std::move(key));
    m_sections.emplace(section, Rows{{std::move(html)}, {std::move(key)}});
    return true;
}

bool CDetailSections::Rows::Add(CStringW html, std::wstring key)
{
    if (inLowerCase.contains(key))
        return false;
    // The room that push_back would make, so that once the key is in, storing the row cannot fail.
    if (inOrder.size() == inOrder.capacity())
        inOrder.reserve(std::max<size_t>(1, 2 * inOrder.size()));
    inLowerCase.insert(std::move(key));
    inOrder.push_back(std::move(html));
    return true;
}

DWORD CDetailSections::CountRows() const noexcept
{
    size_t count = 0;
    for (const auto& [section, rows] : m_sections)
        count += rows.inOrder.size();
    return static_cast<DWORD>(count);
}

HRESULT CDetailSections::BuildSectionList(const CProperties& card) const
{
    const auto list = MakeObject<CSectionListData>();
    for (const auto& [section, title] : SECTION_TITLES)
    {
        // A section is known by its title and its place; its number stays 0.
        if (const auto found = m_sections.find(section); found != m_sections.end())
            list->m_sections.push_back({.title = SafeLoadStringById(title), .items = found->second.inOrder});
    }

    const Ref<ISectionDetails> details = MakeObject<CSectionDetailsImpl>();
    RETURN_IF_FAILED(details->SetData(list.Get()));
    RETURN_HR_IF(E_FAIL, !card.Set(CARDPROP_SECTIONDETAILS, details));
    return S_OK;
}

Markup ActionBlock(const Markup& action)
{
    return Markup::Load(IDS_ACTION_BEGIN) + action + Markup::Load(IDS_ACTION_END);
}

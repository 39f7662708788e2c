/*
 * Holds one card for the threat tests and carries it through the helper. UseThreat starts a new
 * card with an imported threat, a test may then set further properties, and Build has the helper
 * write its results into that same card, where RowsOf and Sections find them.
 */
#pragma once

#include "SafeStringLoader.h"
#include "details/threat/RichInfectionHelper.h"
#include "module/ResourceModules.h"
#include "strings/ThreatStrings.h"
#include "tests/support/ThreatData.h"
#include "tocsin/SectionDetails.h"

using Json = nlohmann::json;
using Rows = std::vector<CStringW>;

// Card data around a threat of the real scan engine library.
class CThreatFixture : public testing::Test
{
protected:
    void SetUp() override { LoadResourceModules(); }

    // Starts afresh.
    void UseThreat(const Json& threat, DetectionType type = DetectionType::Signature)
    {
        // A new card drops the results of the last build, so one test can try several threats.
        card = CProperties::Create();
        card.Set(CARDPROP_DETECTIONTYPE, type);
        card.Set(CARDPROP_THREATRECORD, ImportThreat(threat));
    }

    bool Build(CardKind kind = CardKind::Signature) const
    {
        card.Set(CARDPROP_CARDKIND, kind);
        return CRichInfectionHelper(card).BuildDetailsByCardType();
    }

    std::vector<DetailSection> Sections() const
    {
        // Stays null if the card has no details or they yield no list, and the answer is then
        // empty.
        Ref<CSectionListData> list;
        if (const auto details = card.Get(CARDPROP_SECTIONDETAILS))
            details->GetData(&list);
        return list ? list->m_sections : std::vector<DetailSection>();
    }

    // The rows of the section with that title.
    Rows RowsOf(UINT title) const
    {
        const auto sections = Sections();
        const auto found = std::ranges::find(sections, Text(title), &DetailSection::title);
        // A missing section and one without rows look the same to the caller.
        return found == sections.end() ? Rows() : found->items;
    }

    static CStringW Text(UINT id) { return SafeLoadStringById(id); }
    static CStringW Action(UINT id) { return L"<div ThreatAction>" + Text(id) + L"</div>"; }

    static Json Standard(const Json& items, const char* state = "removed")
    {
        return {{"type", "standard"}, {"state", state}, {"items", items}};
    }

    CProperties card = CProperties::Create();
};

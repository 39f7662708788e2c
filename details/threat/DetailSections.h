#pragma once

#include "module/Markup.h"

#include <cf/Properties.h>

#include <map>
#include <unordered_set>
#include <vector>

// In the order in which a card lists them.
enum class Section : DWORD
{
    RelatedThreats = 1,
    Files,
    Registry,
    Startup,
    Network,
    Settings,
    Cookies,
    Other,
};

// Gathers the rows of a card's list of details.
class CDetailSections
{
public:
    // False for a row that the section already has, in whatever letter case.
    bool AddSectionItem(Section section, const Markup& row);

    DWORD CountRows() const noexcept;

    // Stores the sections that have rows as CARDPROP_SECTIONDETAILS.
    HRESULT BuildSectionList(const CProperties& card) const;

private:
    struct Rows
    {
        // False for a row that is there in any case. A failure leaves the rows as they were.
        bool Add(CStringW html, std::wstring key);

        std::vector<CStringW> inOrder;
        std::unordered_set<std::wstring> inLowerCase;
    };

    std::map<Section, Rows> m_sections;
};

// The end of a row, which says what was done about it.
Markup ActionBlock(const Markup& action);

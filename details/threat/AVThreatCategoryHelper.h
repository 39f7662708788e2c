#pragma once

#include "details/threat/EngineModule.h"

// Looks a threat's category up in the scan engine's tables, which it loads at first need in the language of the
// user interface. A text that cannot be had is empty.
class AVThreatCategoryHelper
{
public:
    explicit AVThreatCategoryHelper(CEngineModule& engine) noexcept : m_engine(engine) {}

    CStringW GetThreatCategoryName(IThreatRecord& threat);
    CStringW GetThreatCategoryLabel(IThreatRecord& threat);

    // The same for a threat with a source record.
    CStringW GetThreatNameById(IThreatRecord& threat);
    CStringW GetThreatLabelById(IThreatRecord& threat);

private:
    struct CategoryId
    {
        DWORD id;
        bool isPrimary;
    };

    static std::optional<CategoryId> GetThreatCategoryId(IThreatRecord& threat);
    static std::optional<CategoryId> GetSourceCategoryId(IThreatRecord& threat);

    LANGID GetCategoryLanguage();
    HRESULT InitCategoryTables(LANGID language);
    HRESULT CreatePrimaryTable(ICategoryTableProvider& provider, LANGID language);
    std::optional<CStringW> GetOwnLabel(IThreatRecord& threat, Property<CStringW> label, Property<DWORD> language);
    CStringW LookUp(std::optional<CategoryId> category, Property<CStringW> text);

    CEngineModule& m_engine;
    LANGID m_nLanguage = 0;
    Ref<IThreatRecord> m_spPrimary;
    Ref<IThreatRecord> m_spSecondary;
};

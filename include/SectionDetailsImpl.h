#pragma once

#include "tocsin/SectionDetails.h"

// Keeps a card's sections for whoever holds the card data. Filled once, on one thread, and only read afterwards.
class CSectionDetailsImpl final : public CCountedObject<ISectionDetails>
{
public:
    HRESULT SetData(CSectionListData* source) override
    {
        return Guarded([&] {
            RETURN_HR_IF(E_INVALIDARG, !source);
            auto copy = MakeObject<CSectionListData>();
            copy->m_sections = source->m_sections;
            m_spData = std::move(copy);
            return S_OK;
        });
    }

    HRESULT GetData(CSectionListData** out) override
    {
        RETURN_HR_IF(E_POINTER, !out);
        Ref<CSectionListData>::Adopt(*out).Reset();
        m_spData.CopyTo(out);
        return m_spData ? S_OK : E_POINTER;
    }

private:
    Ref<CSectionListData> m_spData;
};

#pragma once

#include "Facts.h"

#include <cf/CountedObject.h>

namespace pxw
{
// The facts of one file. Filled once, before it is shared.
class CReputationResult final : public CCountedObject<IReputationResult, IReputationImport>
{
public:
    explicit CReputationResult(CProperties facts = {}) noexcept : m_facts(std::move(facts)) {}

    HRESULT GetList(Fact fact, cf::IObjectList** out) override { return HandOut(fact, out); }
    HRESULT GetObject(Fact fact, cf::IObject** out) override { return HandOut(fact, out); }
    HRESULT GetText(Fact fact, cf::IValueObject** out) override;
    HRESULT GetDword(Fact fact, DWORD* out) override;
    HRESULT GetQword(Fact fact, uint64_t* out) override;

    HRESULT Import(const char* json) override;

private:
    template <class Interface>
    HRESULT HandOut(Fact fact, Interface** out) const noexcept
    {
        RETURN_HR_IF(E_POINTER, !out);
        m_facts.Get(KeyOf<Ref<Interface>>(fact)).CopyTo(out);
        return *out ? S_OK : HR_NOT_FOUND;
    }

    CProperties m_facts;
};

// Results in order, as a lineage or as the answer to a request for details. Filled once, before it is shared.
class CResultList final : public CCountedObject<IReputationLineage, IReputationImport>
{
public:
    void Add(CProperties facts) { m_entries.push_back(MakeObject<CReputationResult>(std::move(facts))); }
    void AddRecords(const Json::array_t& records);

    HRESULT GetCount(DWORD* out) override;
    HRESULT GetEntry(DWORD index, IReputationResult** out) override;

    HRESULT Import(const char* json) override;

protected:
    void* FindInterface(const GUID& iid) override
    {
        return CImplements::FindInterface(iid == IReputationResultList::ID ? IReputationLineage::ID : iid);
    }

private:
    std::vector<Ref<IReputationResult>> m_entries;
};
} // namespace pxw

#pragma once

#include "tests/support/TestSupport.h"

#include <cf/CountedObject.h>
#include <cf/Settings.h>

Ref<cf::ISettingsManager> SharedStore();

// A key that cannot be made or opened: refused, or handed back as nothing.
struct LostKey
{
    CStringW path;
    OBJRESULT answer = OBJERR_ACCESSDENIED;

    bool Answers(const wchar_t* asked, cf::ISettingsKey** out, OBJRESULT& result) const;
};

// The shared store as a suite may have it: with or without transactions, unable to make one key and to open another.
class CStoreWithFault final : public CCountedObject<cf::ISettingsManager, cf::ISettingsTransactions>
{
public:
    CStoreWithFault(bool hasTransactions, LostKey uncreated, LostKey unopened = {})
        : m_bHasTransactions(hasTransactions), m_uncreated(std::move(uncreated)), m_unopened(std::move(unopened))
    {
    }

    OBJRESULT CreateKey(const wchar_t* path, cf::ISettingsKey** out) override;
    OBJRESULT OpenKey(const wchar_t* path, cf::ISettingsKey** out) override;
    OBJRESULT SaveKey(cf::ISettingsKey* key) override { return m_spReal->SaveKey(key); }
    OBJRESULT DeleteKey(const wchar_t* path) override { return m_spReal->DeleteKey(path); }
    OBJRESULT DeleteKeyIfEmpty(const wchar_t* path) override { return m_spReal->DeleteKeyIfEmpty(path); }
    OBJRESULT OpenDatabase(const wchar_t*, DWORD, void*) override { return OBJERR_NOTIMPL; }
    OBJRESULT CloseDatabase() override { return OBJERR_NOTIMPL; }
    OBJRESULT BeginTransaction(cf::ISettingsTransaction** out) override;

private:
    void* FindInterface(const GUID& iid) override;

    const ::Ref<cf::ISettingsManager> m_spReal = SharedStore();
    const bool m_bHasTransactions;
    const LostKey m_uncreated;
    const LostKey m_unopened;
};

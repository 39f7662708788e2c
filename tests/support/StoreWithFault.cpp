/*
 * Wraps the real settings store so that chosen paths fail while other keys pass through to it. A
 * lost key is checked before the real store is asked, so the store never sees that request. The
 * same lost key goes into each transaction begun here, which makes creation fail alike inside and
 * outside one.
 */
#include "StoreWithFault.h"

namespace
{
// A transaction of the shared store that cannot make one key.
struct CTransactionWithFault final : CCountedObject<cf::ISettingsTransaction>
{
    CTransactionWithFault(::Ref<cf::ISettingsTransaction> real, LostKey lostKey)
        : spReal(std::move(real)), lost(std::move(lostKey))
    {
    }

    OBJRESULT CreateKey(const wchar_t* path, cf::ISettingsKey** out) override
    {
        OBJRESULT result = OBJ_OK;
        return lost.Answers(path, out, result) ? result : spReal->CreateKey(path, out);
    }
    OBJRESULT AddKey(cf::ISettingsKey* key, bool flush) override { return spReal->AddKey(key, flush); }
    OBJRESULT Commit() override { return spReal->Commit(); }

    const ::Ref<cf::ISettingsTransaction> spReal;
    const LostKey lost;
};
} // namespace

Ref<cf::ISettingsManager> SharedStore()
{
    Ref<cf::ISettingsManager> store;
    EXPECT_OK(cf::CreateObject(cf::OBJID_SettingsManager, store));
    return store;
}

bool LostKey::Answers(const wchar_t* asked, cf::ISettingsKey** out, OBJRESULT& result) const
{
    // Case is ignored. The default empty path matches no real key, so a default LostKey loses
    // nothing.
    if (path.CompareNoCase(asked) != 0)
        return false;
    *out = nullptr;
    // The answer may be a success: with OBJ_OK the caller gets a null key and no error.
    result = answer;
    return true;
}

OBJRESULT CStoreWithFault::CreateKey(const wchar_t* path, cf::ISettingsKey** out)
{
    OBJRESULT result = OBJ_OK;
    return m_uncreated.Answers(path, out, result) ? result : m_spReal->CreateKey(path, out);
}

OBJRESULT CStoreWithFault::OpenKey(const wchar_t* path, cf::ISettingsKey** out)
{
    OBJRESULT result = OBJ_OK;
    return m_unopened.Answers(path, out, result) ? result : m_spReal->OpenKey(path, out);
}

OBJRESULT CStoreWithFault::BeginTransaction(cf::ISettingsTransaction** out)
{
    ::Ref<cf::ISettingsTransaction> real;
    if (const OBJRESULT begun = m_spReal.As<cf::ISettingsTransactions>()->BeginTransaction(&real); FAILED(begun))
        return begun;
    MakeObject<CTransactionWithFault>(real, m_uncreated).CopyTo(out);
    return OBJ_OK;
}

void* CStoreWithFault::FindInterface(const GUID& iid)
{
    // The class implements transactions either way, so leaving them out means denying the
    // interface when it is asked for.
    return iid == cf::ISettingsTransactions::ID && !m_bHasTransactions ? nullptr : CImplements::FindInterface(iid);
}

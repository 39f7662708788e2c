#pragma once

#include <avgate/ThreatRecord.h>
#include <cf/CountedObject.h>

namespace avgate
{
// Values under their keys, for any thread. It serves as a source record too.
class CRecord final : public CCountedObject<IThreatRecord, IThreatSource>
{
public:
    bool HasValue(DWORD key) override { return m_values->Contains(key); }
    HRESULT GetBool(DWORD key, bool* out) override { return Found(m_values->GetBool(key, out)); }
    HRESULT GetString(DWORD key, cf::IValueObject** out) override { return Found(m_values->GetStringW(key, out)); }
    HRESULT GetGuid(DWORD key, GUID* out) override { return Found(m_values->GetGuid(key, out)); }
    HRESULT GetQword(DWORD key, uint64_t* out) override { return Found(m_values->GetUInt64(key, out)); }
    HRESULT GetDword(DWORD key, DWORD* out) override { return Found(m_values->GetUInt32(key, out)); }
    HRESULT GetObject(DWORD key, cf::IObject** out) override { return Found(m_values->GetObject(key, out)); }
    HRESULT GetObject(DWORD key, ThreatObjectType type, cf::IObject** out) override;
    HRESULT GetEntryCount(DWORD* out) override;
    HRESULT GetEntryAt(DWORD index, ThreatObjectType type, cf::IObject** out) override;

    HRESULT SetString(DWORD key, const wchar_t* text) override { return Stored(m_values->SetStringW(key, text)); }
    HRESULT SetDword(DWORD key, DWORD value) override { return Stored(m_values->SetUInt32(key, value)); }
    HRESULT SetObject(DWORD key, cf::IObject* object) override { return Stored(m_values->SetObject(key, object)); }

    const CProperties& Values() const noexcept { return m_values; }

private:
    static HRESULT Found(bool isFound) noexcept { return isFound ? S_OK : HR_NOT_FOUND; }
    static HRESULT Stored(bool isStored) noexcept { return isStored ? S_OK : E_OUTOFMEMORY; }

    const CProperties m_values = CProperties::Create();
};

// How this library reads the kinds that were enabled in one of its own lists.
struct IEnabledKinds : cf::IObject
{
    static constexpr GUID ID = "{B3E8170A-5D26-4C9F-A4D1-90F67C2E5B84}"_guid;

    virtual DWORD GetEnabledKinds() = 0;
};

// Texts or objects in order, for any thread.
class CList final : public CCountedObject<IThreatObjectList, IEnabledKinds>
{
public:
    HRESULT GetCount(DWORD* out) override;
    HRESULT GetTextAt(DWORD index, cf::IValueObject** out) override;
    HRESULT GetItem(DWORD index, ThreatObjectType type, cf::IObject** out) override;
    HRESULT EnableKind(DWORD flag) override;
    HRESULT Add(cf::IObject* object) override;

    DWORD GetEnabledKinds() override { return m_nKinds; }

private:
    const Ref<cf::IObjectList> m_spItems = cf::CreateObjectList();
    std::atomic<DWORD> m_nKinds = 0;
};
} // namespace avgate

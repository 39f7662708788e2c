#include "alerts/notify/NotifyAlertImpl.h"
#include "module/Collections.h"

namespace
{
constexpr DWORD ARCHIVE_VERSION = 1;

bool Verify(bool succeeded, const wchar_t* failure, std::source_location where = std::source_location::current())
{
    if (!succeeded)
        TraceError({L"%s", where}, failure);
    return succeeded;
}

// Reads an archive into an alert that already exists.
class CExistingAlert final : public cf::ISerializableFactory
{
public:
    explicit CExistingAlert(Ref<cf::ISerializableObject> alert) noexcept : m_spAlert(std::move(alert)) {}

    // Only once: an alert among its own properties would never be released.
    bool CreateSerializable(const GUID& objectId, cf::ISerializableObject** out) override
    {
        *out = objectId == OBJID_NotifyAlert ? m_spAlert.Detach() : nullptr;
        return *out != nullptr;
    }

private:
    Ref<cf::ISerializableObject> m_spAlert;
};
} // namespace

bool CNotifyAlertImpl::GetObjectId(GUID* out)
{
    if (out)
        *out = OBJID_NotifyAlert;
    return out != nullptr;
}

bool CNotifyAlertImpl::Save(cf::IArchive& archive)
{
    using cf::CPersist;
    const cf::CSyncLock lock(m_lock);
    return Verify(CPersist::Write(archive, ARCHIVE_VERSION), L"Archive.Write(1) == FALSE\n") &&
           Verify(CPersist::Write(archive, m_guidAlertType), L"CPersist::Write(m_guidAlertType) == false\n") &&
           Verify(archive.WriteObject(m_properties.Collection()), L"CPersist::Write(m_spCollection) == false\n");
}

bool CNotifyAlertImpl::Load(cf::IArchive& archive)
{
    using cf::CPersist;
    DWORD version = 0;
    GUID type{};
    Ref<cf::IKeyValueCollection> properties;
    if (!Verify(CPersist::Read(archive, version), L"Archive.Read(nVersion) == FALSE\n") ||
        !Verify(version == ARCHIVE_VERSION, L"switch(default)\n") ||
        !Verify(CPersist::Read(archive, type), L"CPersist::Read(m_guidAlertType) == false\n") ||
        !Verify(CPersist::Read(archive, properties) && properties, L"CPersist::Read(m_spCollection) == false\n"))
        return false;

    const cf::CSyncLock lock(m_lock);
    m_guidAlertType = type;
    return CopyKeyValueCollection(m_properties, properties);
}

bool CNotifyAlertImpl::Merge(cf::IObject* other)
{
    const auto serializable = Ref(other).As<cf::ISerializableObject>();
    const auto archive = serializable ? cf::SaveObject(serializable.Get()) : nullptr;
    CExistingAlert self(this);
    return Verify(archive && cf::LoadObject(archive->View(), &self), L"The other alert cannot be merged") &&
           RefreshWindow() == S_OK;
}

#include <cf/CfLib.h>

namespace cf
{
Ref<IBufferValue> SaveObject(IObject* object)
{
    return Ref<IBufferValue>::Adopt(CfSaveObject(object));
}

Ref<IObject> LoadObject(std::span<const BYTE> bytes, ISerializableFactory* classes)
{
    return Ref<IObject>::Adopt(CfLoadObject(bytes.data(), bytes.size(), classes));
}

bool CPersist::Read(IArchive& archive, bool& value)
{
    BYTE stored = 0;
    if (!Read(archive, stored))
        return false;
    value = stored != 0;
    return true;
}

bool CPersist::Write(IArchive& archive, const CStringW& text)
{
    const auto length = static_cast<DWORD>(text.GetLength());
    return Write(archive, length) && archive.WriteBytes(text.GetString(), length * sizeof(wchar_t));
}

bool CPersist::Read(IArchive& archive, CStringW& text)
{
    DWORD length = 0;
    if (!Read(archive, length) || length > archive.GetRemaining() / sizeof(wchar_t))
        return false;

    std::wstring stored(length, L'\0');
    if (!archive.ReadBytes(stored.data(), length * sizeof(wchar_t)))
        return false;
    text = std::move(stored);
    return true;
}
} // namespace cf

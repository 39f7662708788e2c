#include "Archive.h"

#include <cf/CfLib.h>
#include <cf/Guard.h>

namespace cf
{
namespace
{
// Reads bytes that anybody may have written: every length is held against what is left before it is believed.
class CArchiveReader final : public IArchive
{
public:
    CArchiveReader(std::span<const BYTE> bytes, ISerializableFactory* classes) : m_rest(bytes), m_pClasses(classes) {}

    bool ReadBytes(void* data, size_t size) override
    {
        if (size > m_rest.size())
            return false;
        std::ranges::copy(m_rest.first(size), static_cast<BYTE*>(data));
        m_rest = m_rest.subspan(size);
        return true;
    }

    bool ReadObject(IObject** out) override
    {
        ++m_nDepth;
        const ScopeExit leave([&] { --m_nDepth; });
        const auto tag = Read<ObjectTag>();
        if (!out || !tag || m_nDepth > MAX_ARCHIVE_DEPTH)
            return false;

        *out = Guarded([&] { return ReadBody(*tag); }).Detach();
        return *out || *tag == ObjectTag::Null;
    }

    size_t GetRemaining() override { return m_rest.size(); }
    bool WriteBytes(const void*, size_t) override { return false; }
    bool WriteObject(IObject*) override { return false; }

private:
    template <class T>
    std::optional<T> Read()
    {
        T value{};
        bool read = false;
        if constexpr (std::is_same_v<T, SYSTEMTIME>)
            read = ReadBytes(&value, sizeof(value));
        else if constexpr (std::is_same_v<T, Bytes> || std::is_same_v<T, std::string>)
            read = ReadBlock(value);
        else
            read = CPersist::Read(*this, value);
        return read ? std::optional(std::move(value)) : std::nullopt;
    }

    template <class Block>
    bool ReadBlock(Block& block)
    {
        const auto size = Read<DWORD>();
        if (!size || *size > m_rest.size())
            return false;
        block.resize(*size);
        return ReadBytes(block.data(), block.size());
    }

    template <class T, class Create>
    Ref<IObject> ReadValue(Create create)
    {
        const auto value = Read<T>();
        return value ? create(*value) : nullptr;
    }

    Ref<IObject> ReadBody(ObjectTag tag)
    {
        switch (tag)
        {
        case ObjectTag::Collection:
            return ReadCollection();
        case ObjectTag::List:
            return ReadList();
        case ObjectTag::Text:
            return ReadValue<CStringW>(CreateStringValue);
        case ObjectTag::Number:
            return ReadValue<DWORD>(CreateNumberValue);
        case ObjectTag::Buffer:
            return ReadValue<Bytes>(CreateBufferValue);
        case ObjectTag::Serializable:
            return ReadSerializable();
        default:
            return nullptr;
        }
    }

    Ref<IObject> ReadSerializable()
    {
        const auto objectId = Read<GUID>();
        Ref<ISerializableObject> object;
        if (!objectId || !m_pClasses || !m_pClasses->CreateSerializable(*objectId, &object) || !object)
            return nullptr;
        return object->Load(*this) ? object : nullptr;
    }

    Ref<IObject> ReadList()
    {
        const auto count = Read<DWORD>();
        const auto list = CreateObjectList();
        for (DWORD index = 0; index < count.value_or(0); ++index)
        {
            if (Ref<IObject> item; !ReadObject(&item) || !list->Append(item.Get()))
                return nullptr;
        }
        return count ? list : nullptr;
    }

    Ref<IObject> ReadCollection()
    {
        const auto count = Read<DWORD>();
        const auto collection = CProperties::Create();
        std::optional<DWORD> previousKey;
        for (DWORD index = 0; index < count.value_or(0); ++index)
        {
            // Keys ascend, as the writer leaves them: any other order would make the filling quadratic.
            const auto key = Read<DWORD>();
            const auto type = Read<ValueType>();
            if (!key || !type || key <= previousKey || !ReadEntry(collection, *key, *type))
                return nullptr;
            previousKey = key;
        }
        return count ? collection.Collection() : nullptr;
    }

    bool ReadEntry(const CProperties& collection, DWORD key, ValueType type)
    {
        const auto store = [&]<class T>(const std::optional<T>& value) {
            return value && collection.Set(Property<T>{key}, *value);
        };

        // clang-format off
        switch (type)
        {
        case ValueType::Bool:       return store(Read<bool>());
        case ValueType::Int8:       return store(Read<int8_t>());
        case ValueType::UInt8:      return store(Read<uint8_t>());
        case ValueType::Int16:      return store(Read<int16_t>());
        case ValueType::UInt16:     return store(Read<uint16_t>());
        case ValueType::Int32:      return store(Read<int32_t>());
        case ValueType::UInt32:     return store(Read<uint32_t>());
        case ValueType::Int64:      return store(Read<int64_t>());
        case ValueType::UInt64:     return store(Read<uint64_t>());
        case ValueType::Double:     return store(Read<double>());
        case ValueType::Guid:       return store(Read<GUID>());
        case ValueType::SystemTime: return store(Read<SYSTEMTIME>());
        case ValueType::StringA:    return store(Read<std::string>());
        case ValueType::StringW:    return store(Read<CStringW>());
        case ValueType::Binary:     return store(Read<Bytes>());
        case ValueType::Object:     return store(Read<Ref<IObject>>());
        default:                    return false;
        }
        // clang-format on
    }

    std::span<const BYTE> m_rest;
    ISerializableFactory* const m_pClasses;
    int m_nDepth = 0;
};
} // namespace
} // namespace cf

cf::IObject* CfLoadObject(const BYTE* data, size_t size, cf::ISerializableFactory* classes)
{
    cf::CArchiveReader reader({data, data ? size : 0}, classes);
    if (Ref<cf::IObject> object;
        size <= cf::MAX_ARCHIVE_SIZE && reader.ReadObject(&object) && reader.GetRemaining() == 0)
        return object.Detach();
    TraceError(L"An archive of %Iu bytes is malformed", size);
    return nullptr;
}

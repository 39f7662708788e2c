#pragma once

#include <cf/Values.h>

#include <type_traits>

namespace cf
{
// No archive is larger, whoever wrote it.
inline constexpr size_t MAX_ARCHIVE_SIZE = 16 * 1024 * 1024;

// A stream of bytes and objects that is either being written or being read.
struct IArchive
{
    virtual bool WriteBytes(const void* data, size_t size) = 0;
    virtual bool ReadBytes(void* data, size_t size) = 0;
    virtual size_t GetRemaining() = 0;

    // Null, a collection, a list, a value, a buffer or an ISerializableObject. Inside a collection or a list,
    // any other object is left out and traced.
    virtual bool WriteObject(IObject* object) = 0;
    virtual bool ReadObject(IObject** out) = 0;
};

struct ISerializableObject : IObject
{
    static constexpr GUID ID = "{E53AF6AF-D199-4FB5-BD18-4D072CD35694}"_guid;

    virtual bool GetObjectId(GUID* out) = 0;
    virtual bool Save(IArchive& archive) = 0;
    virtual bool Load(IArchive& archive) = 0;
};

// Makes the empty objects that an archive is read into. A class that it does not know fails the reading.
struct ISerializableFactory
{
    virtual bool CreateSerializable(const GUID& objectId, ISerializableObject** out) = 0;
};

// Null when the object cannot be written, or the bytes are truncated, oversized, malformed or nested too deeply.
Ref<IBufferValue> SaveObject(IObject* object);
Ref<IObject> LoadObject(std::span<const BYTE> bytes, ISerializableFactory* classes);

// The fields of a serialisable object. A read that fails leaves its field unchanged.
class CPersist
{
public:
    template <class T>
        requires std::is_arithmetic_v<T> || std::is_enum_v<T> || std::is_same_v<T, GUID>
    static bool Write(IArchive& archive, const T& value)
    {
        return archive.WriteBytes(&value, sizeof(value));
    }

    template <class T>
        requires std::is_arithmetic_v<T> || std::is_enum_v<T> || std::is_same_v<T, GUID>
    static bool Read(IArchive& archive, T& value)
    {
        return archive.ReadBytes(&value, sizeof(value));
    }

    static bool Read(IArchive& archive, bool& value);
    static bool Write(IArchive& archive, const CStringW& text);
    static bool Read(IArchive& archive, CStringW& text);

    template <class Interface>
    static bool Write(IArchive& archive, const Ref<Interface>& object)
    {
        return archive.WriteObject(object.Get());
    }

    template <class Interface>
    static bool Read(IArchive& archive, Ref<Interface>& object)
    {
        Ref<IObject> read;
        if (!archive.ReadObject(&read) || (read && !read.As<Interface>()))
            return false;
        object = read.As<Interface>();
        return true;
    }
};
} // namespace cf

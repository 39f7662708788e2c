/*
 * Flattens an object and what it holds into one byte buffer. WriteObject picks a tag from the
 * interfaces an object offers, writes the tag, then a body in the layout that belongs to it. Items
 * of lists and values of collections go out through Write, and an object that saves itself is
 * handed this same archive, so the whole tree shares one size limit and one depth count. A false
 * from a step is passed up, and CfSaveObject then returns null instead of a partial buffer.
 */
#include "Archive.h"

#include <cf/CfLib.h>
#include <cf/Guard.h>

namespace cf
{
namespace
{
// The order of the tests decides when an object offers several interfaces: one that can save
// itself does so even if it is also a collection. A null object has a tag of its own, while
// nullopt means that there is no way to write the object. A value made from the number 7 becomes
// Number, one made from the text "7" becomes Text.
std::optional<ObjectTag> TagOf(const Ref<IObject>& object)
{
    DWORD number = 0;
    if (!object)
        return ObjectTag::Null;
    if (object.As<ISerializableObject>())
        return ObjectTag::Serializable;
    if (object.As<IKeyValueCollection>())
        return ObjectTag::Collection;
    if (object.As<IObjectList>())
        return ObjectTag::List;
    if (const auto value = object.As<IValueObject>())
        return value->GetUInt32(&number) ? ObjectTag::Number : ObjectTag::Text;
    if (object.As<IBufferValue>())
        return ObjectTag::Buffer;
    return std::nullopt;
}

bool CanTravel(const CProperties& collection, DWORD key)
{
    // What counts is that TagOf finds a tag, not which one, so ObjectTag::Null passes too.
    const bool can =
        collection->GetValueType(key) != ValueType::Variant && TagOf(collection.Get(Property<Ref<IObject>>{key}));
    if (!can)
        TraceWarning(L"Entry %lu cannot be serialised and is left out", key);
    return can;
}

class CArchiveWriter final : public IArchive
{
public:
    bool WriteBytes(const void* data, size_t size) override
    {
        const auto* bytes = static_cast<const BYTE*>(data);
        // Comparing with the room left, rather than adding size to the current length, cannot
        // overflow.
        return size <= GetRemaining() &&
               Guarded([&] { return m_bytes.insert(m_bytes.end(), bytes, bytes + size), true; });
    }

    bool WriteObject(IObject* object) override
    {
        // Counted before the test and taken back on each way out, failures included. The limit
        // also ends the descent into a list that contains itself.
        ++m_nDepth;
        const ScopeExit leave([&] { --m_nDepth; });
        return m_nDepth <= MAX_ARCHIVE_DEPTH && Guarded([&] {
                   const auto tag = TagOf(object);
                   return tag && Write(*tag) && WriteBody(*tag, object);
               });
    }

    size_t GetRemaining() override { return MAX_ARCHIVE_SIZE - m_bytes.size(); }
    bool ReadBytes(void*, size_t) override { return false; }
    bool ReadObject(IObject**) override { return false; }

    const Bytes& Written() const noexcept { return m_bytes; }

private:
    template <class T>
    bool Write(const T& value)
    {
        return CPersist::Write(*this, value);
    }

    // Counts take 32 bits whatever the width of size_t, so the layout does not depend on the
    // platform.
    bool WriteCount(size_t count) { return Write(static_cast<DWORD>(count)); }

    template <class Block>
    bool WriteBlock(const Block& block)
    {
        // The length comes first because the bytes carry no terminator: "abc" is the count 3 and
        // three bytes, an empty block just the count 0.
        return WriteCount(block.size()) && WriteBytes(block.data(), block.size());
    }

    bool WriteBody(ObjectTag tag, const Ref<IObject>& object)
    {
        DWORD number = 0;
        GUID objectId{};
        switch (tag)
        {
        case ObjectTag::Null:
            return true;
        case ObjectTag::Collection:
            return WriteCollection(*object.As<IKeyValueCollection>());
        case ObjectTag::List:
            return WriteList(*object.As<IObjectList>());
        case ObjectTag::Text:
            return Write(CStringW(object.As<IValueObject>()->GetText()));
        case ObjectTag::Number:
            return object.As<IValueObject>()->GetUInt32(&number) && Write(number);
        case ObjectTag::Buffer:
            return WriteBlock(object.As<IBufferValue>()->View());
        case ObjectTag::Serializable:
            const auto serializable = object.As<ISerializableObject>();
            // The id goes ahead of whatever Save adds, so it can be read before the object's own
            // data.
            return serializable->GetObjectId(&objectId) && Write(objectId) && serializable->Save(*this);
        }
        return false;
    }

    bool WriteList(IObjectList& list)
    {
        auto items = ItemsOf<IObject>(&list);
        // Filtering has to come before WriteCount, as the count precedes the items and must match
        // them: five items with two unsupported ones are written as 3 and three items.
        if (const size_t leftOut = std::erase_if(items, [](const auto& item) { return !TagOf(item); }))
            TraceWarning(L"%Iu items cannot be serialised and are left out", leftOut);
        return WriteCount(items.size()) && std::ranges::all_of(items, [&](const auto& item) { return Write(item); });
    }

    bool WriteCollection(IKeyValueCollection& live)
    {
        // Works on a copy so that the count, types and values agree even if another thread changes
        // the live collection meanwhile. Objects held as values are still shared with it.
        CProperties collection;
        if (!live.Clone(collection.Put()))
            return false;

        auto keys = collection.Keys();
        std::erase_if(keys, [&](DWORD key) { return !CanTravel(collection, key); });
        return WriteCount(keys.size()) &&
               std::ranges::all_of(keys, [&](DWORD key) { return WriteEntry(collection, key); });
    }

    bool WriteEntry(const CProperties& collection, DWORD key)
    {
        const ValueType type = collection->GetValueType(key);
        if (!Write(key) || !Write(type))
            return false;

        // The argument serves only to choose T; its value is ignored.
        const auto value = [&]<class T>(T) { return collection.GetOrDefault(Property<T>{key}); };
        const auto writeFirst = [&](const auto& bits, size_t size) { return WriteBytes(&bits, size); };
        switch (type)
        {
        case ValueType::Double:
            return Write(value(double{}));
        case ValueType::Guid:
            return Write(value(GUID{}));
        case ValueType::SystemTime:
            return writeFirst(value(SYSTEMTIME{}), sizeof(SYSTEMTIME));
        case ValueType::StringA:
            return WriteBlock(value(std::string{}));
        case ValueType::StringW:
            return Write(value(CStringW{}));
        case ValueType::Binary:
            return WriteBlock(value(Bytes{}));
        case ValueType::Object:
            return Write(collection.Get(Property<Ref<IObject>>{key}));
        default:
            // Integers come back widened to 64 bits, and on a little-endian machine the low bytes
            // come first. A UInt16 of 0x1234 is therefore written as 34 12, and an Int8 of -1 as
            // FF.
            return writeFirst(value(uint64_t{}), IntegerSize(type));
        }
    }

    Bytes m_bytes;
    int m_nDepth = 0;
};
} // namespace
} // namespace cf

cf::IBufferValue* CfSaveObject(cf::IObject* object)
{
    cf::CArchiveWriter writer;
    // A null root is refused, although a null inside the tree can be written. The buffer value
    // copies the bytes, so it outlives the writer.
    if (object && writer.WriteObject(object))
        return CfCreateBufferValue(writer.Written().data(), writer.Written().size());
    TraceError(L"The object cannot be serialised");
    return nullptr;
}

/*
 * Converts between JSON objects and property collections, in both directions. ToCollection turns
 * each member name into a key and lets Store choose the property type from the JSON value. ToJson
 * goes through the keys and lets EntryToJson choose the JSON form from the stored type. Both pairs
 * call each other recursively for nested objects.
 */
#include "JsonInput.h"

namespace
{
// The order of the tests decides the type: true is stored as a bool, 3 as a DWORD, 5000000000 as a
// uint64_t and -1 as an int32_t. The check against MAXDWORD comes before the signed read, so large
// values never reach it. Fractions, null and arrays are rejected, and so is 3.0, which JSON
// parsing keeps as a floating-point number.
void Store(const CProperties& collection, DWORD key, const CJsonInput& input)
{
    const Json& json = input.Raw();
    if (json.is_boolean())
        collection.Set(Property<bool>{key}, input.Bool());
    else if (json.is_string())
        collection.Set(Property<CStringW>{key}, input.Text());
    else if (json.is_object())
        collection.Set(CollectionProperty{key}, ToCollection(input).Collection());
    else if (!json.is_number_integer())
        input.Reject("must be true, false, a whole number, a string or an object");
    else if (json.is_number_unsigned() && json.get<uint64_t>() > MAXDWORD)
        collection.Set(Property<uint64_t>{key}, input.Number<uint64_t>());
    else if (json.get<int64_t>() < 0)
        collection.Set(Property<int32_t>{key}, input.Number<int32_t>());
    else
        collection.Set(Property<DWORD>{key}, input.Number());
}

// Null for a kind that JSON has no counterpart of.
Json EntryToJson(const CProperties& collection, DWORD key)
{
    using enum cf::ValueType;
    switch (collection->GetValueType(key))
    {
    case Bool:
        return collection.GetOrDefault(Property<bool>{key});
    // Has a case of its own because values from 2^63 up do not fit the int64_t read below.
    case UInt64:
        return collection.GetOrDefault(Property<uint64_t>{key});
    case Guid:
        return ToUtf8(cf::GuidToString(collection.GetOrDefault(Property<GUID>{key})));
    default:
        break;
    }

    // The remaining kinds are found by trying: the first read that yields something decides the
    // form.
    if (const auto number = collection.Get(Property<int64_t>{key}))
        return *number;
    if (const auto text = collection.Get(Property<CStringW>{key}))
        return ToUtf8(*text);
    if (const auto bytes = collection.Get(Property<Ref<cf::IBufferValue>>{key}))
        return ToHex(bytes->View());
    if (const CProperties nested = collection.Get(CollectionProperty{key}))
        return ToJson(nested);
    return nullptr;
}
} // namespace

CProperties ToCollection(const CJsonInput& input)
{
    const auto collection = CProperties::Create();
    for (const auto& [name, value] : input.Members())
    {
        // "16" and "0x10" both mean key 16. ToJson writes keys in decimal, so a hexadecimal name
        // does not come back as it was.
        const auto key = TryParseNumber(FromUtf8(name));
        if (!key || *key > MAXDWORD)
            value.Reject("must have a number as its name");
        Store(collection, static_cast<DWORD>(*key), value);
    }
    return collection;
}

Json ToJson(const CProperties& collection)
{
    // Made an object explicitly, so that an empty collection gives {} and not null.
    Json json = Json::object();
    for (const DWORD key : collection.Keys())
        json[std::to_string(key)] = EntryToJson(collection, key);
    return json;
}

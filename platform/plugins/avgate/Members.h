#pragma once

#include "JsonData.h"
#include "Objects.h"

#include <cf/Text.h>

#include <functional>
#include <vector>

// The pieces from which the tables of ThreatJson.cpp are made. Each reader throws for a value of the wrong shape.
namespace avgate
{
using namespace jsondata;

template <class T>
T ReadPlain(const Json& value)
{
    if constexpr (std::is_same_v<T, CStringW>)
        return FromUtf8(value.get<std::string>());
    else if constexpr (std::is_same_v<T, bool>)
        return value.get<bool>();
    else
        return static_cast<T>(ToNumber<DWORD>(value));
}

CStringW ReadPath(const Json& value);
GUID ReadGuid(const Json& value);
DWORD ReadSeconds(const Json& value);
Ref<cf::IObject> ReadDigest(const Json& value);

// Reads one of the names, or the bare number.
template <class T>
auto OneOf(std::vector<std::pair<const char*, T>> choices)
{
    return [choices = std::move(choices)](const Json& value) {
        std::string names;
        for (const auto& [name, choice] : choices)
        {
            if (value == name)
                return choice;
            names += name + std::string(", ");
        }
        if (!value.is_number())
            throw std::invalid_argument("must be " + names + "or a number");
        return ReadPlain<T>(value);
    };
}

using ObjectReader = std::function<Ref<cf::IObject>(const Json&)>;

// A member of a JSON object, and the key that it fills.
struct Member
{
    template <class T, class Read = T (*)(const Json&)>
    Member(const char* name, Property<T> key, Read read = ReadPlain<T>)
        : name(name), store([=](const CProperties& values, const Json& value) { values.Set(key, read(value)); })
    {
    }

    Member(const char* name, DWORD key, const ObjectReader& read) : Member(name, Property<Ref<cf::IObject>>{key}, read)
    {
    }

    std::string_view name;
    std::function<void(const CProperties&, const Json&)> store;
};

using Members = std::vector<Member>;

// The exception names the way to the member that is wrong or unknown.
Ref<IThreatRecord> ReadRecord(const Members& members, const Json& object);

// These keep a reference to their table.
ObjectReader RecordOf(const Members& members);
ObjectReader PropertiesOf(const Members& members);

ObjectReader ListOf(ObjectReader read);

// A record, or properties, with nothing but the one object.
ObjectReader InRecord(DWORD key, ObjectReader read);
ObjectReader InProperties(DWORD key, ObjectReader read);

// Properties that only the community data plugin understands, and that it checks when it gets them.
Ref<cf::IObject> ReadPluginData(const Json& value);
} // namespace avgate

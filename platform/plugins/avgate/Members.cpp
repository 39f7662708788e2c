#include "Members.h"

#include <cf/Paths.h>
#include <cf/Time.h>
#include <pxw/Reputation.h>

namespace avgate
{
namespace
{
// Values that are copied into an object of the caller's, which must have the interface.
template <class Target>
class CPropertyObject final : public CCountedObject<IThreatPropertyObject>
{
public:
    explicit CPropertyObject(std::function<HRESULT(Target&)> fill) : m_fill(std::move(fill)) {}

    HRESULT CopyTo(cf::IObject* object) override
    {
        const auto target = Ref(object).As<Target>();
        RETURN_HR_IF(E_NOINTERFACE, !target);
        return Guarded([&] { return m_fill(*target); });
    }

private:
    const std::function<HRESULT(Target&)> m_fill;
};

using CCollectionFiller = CPropertyObject<cf::IKeyValueCollection>;

template <class Step>
void At(const std::string& place, Step step)
{
    try
    {
        step();
    }
    catch (const Json::exception&)
    {
        throw std::invalid_argument(place + ": has the wrong kind of value");
    }
    catch (const std::logic_error& error)
    {
        throw std::invalid_argument(place + ": " + error.what());
    }
}

void Fill(const CProperties& values, const Members& members, const Json& object)
{
    for (const auto& [name, value] : object.get_ref<const Json::object_t&>())
    {
        At(name, [&] {
            const auto member = std::ranges::find(members, std::string_view(name), &Member::name);
            if (member == members.end())
                throw std::invalid_argument("is not known");
            member->store(values, value);
        });
    }
}
} // namespace

// It may start with a variable of the installation, such as %DATADIR%.
CStringW ReadPath(const Json& value)
{
    const auto path = ReadPlain<CStringW>(value);
    return cf::ExpandPathVariable(path).value_or(path);
}

GUID ReadGuid(const Json& value)
{
    if (const auto guid = cf::ParseGuid(std::string_view(value.get_ref<const std::string&>())))
        return *guid;
    throw std::invalid_argument("must be a GUID in braces");
}

DWORD ReadSeconds(const Json& value)
{
    return ToNumber<DWORD>(SecondsFromFileTime(ParseFileTime(value)));
}

Ref<cf::IObject> ReadDigest(const Json& value)
{
    const auto bytes = FromHex(value.get_ref<const std::string&>());
    if (!bytes)
        throw std::invalid_argument("must be pairs of hexadecimal digits");
    return cf::CreateBufferValue(*bytes);
}

Ref<IThreatRecord> ReadRecord(const Members& members, const Json& object)
{
    const auto record = MakeObject<CRecord>();
    Fill(record->Values(), members, object);
    return record;
}

ObjectReader RecordOf(const Members& members)
{
    return [&members](const Json& object) { return ReadRecord(members, object); };
}

ObjectReader PropertiesOf(const Members& members)
{
    return [&members](const Json& object) {
        // Read once now, so that a mistake shows while its place is known.
        Fill(CProperties::Create(), members, object);
        return MakeObject<CCollectionFiller>([&members, object](cf::IKeyValueCollection& target) {
            Fill(&target, members, object);
            return S_OK;
        });
    };
}

ObjectReader ListOf(ObjectReader read)
{
    return [read = std::move(read)](const Json& array) {
        Ref<IThreatObjectList> list = MakeObject<CList>();
        size_t index = 0;
        for (const Json& item : array.get_ref<const Json::array_t&>())
        {
            At(std::to_string(index++), [&] {
                if (FAILED(list->Add(read(item).Get())))
                    throw std::bad_alloc();
            });
        }
        return list;
    };
}

ObjectReader InRecord(DWORD key, ObjectReader read)
{
    return [key, read = std::move(read)](const Json& value) -> Ref<IThreatRecord> {
        const auto record = MakeObject<CRecord>();
        record->Values().Set(Property<Ref<cf::IObject>>{key}, read(value));
        return record;
    };
}

ObjectReader InProperties(DWORD key, ObjectReader read)
{
    return [key, read = std::move(read)](const Json& value) {
        return MakeObject<CCollectionFiller>([key, object = read(value)](cf::IKeyValueCollection& target) {
            return target.SetObject(key, object.Get()) ? S_OK : E_OUTOFMEMORY;
        });
    };
}

Ref<cf::IObject> ReadPluginData(const Json& value)
{
    return MakeObject<CPropertyObject<IReputationImport>>(
        [json = value.dump()](IReputationImport& target) { return target.Import(json.c_str()); });
}
} // namespace avgate

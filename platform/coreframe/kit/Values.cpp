#include <cf/CfLib.h>

#include <new>

namespace cf
{
namespace
{
template <class Interface>
Ref<Interface> Required(Interface* created)
{
    if (!created)
        throw std::bad_alloc();
    return Ref<Interface>::Adopt(created);
}
} // namespace

Ref<IKeyValueCollection> CreateKeyValueCollection()
{
    return Required(CfCreateKeyValueCollection());
}

Ref<IObjectList> CreateObjectList()
{
    return Required(CfCreateObjectList());
}

Ref<IValueObject> CreateStringValue(const wchar_t* text)
{
    return Required(CfCreateStringValue(text));
}

Ref<IValueObject> CreateNumberValue(DWORD number)
{
    return Required(CfCreateNumberValue(number));
}

Ref<IBufferValue> CreateBufferValue(std::span<const BYTE> bytes)
{
    return Required(CfCreateBufferValue(bytes.data(), bytes.size()));
}

Ref<IFrameworkFactory> GetObjectFactory()
{
    return Ref<IFrameworkFactory>::Adopt(CfGetObjectFactory());
}

Ref<IModuleLifetime> CreateObjectLoader()
{
    return Ref<IModuleLifetime>::Adopt(CfCreateObjectLoader());
}

bool CollectionGetStringW(IKeyValueCollection* collection, DWORD key, CStringW& out)
{
    Ref<IValueObject> value;
    if (!collection || !collection->GetStringW(key, &value))
        return false;
    out = value->GetText();
    return true;
}

bool CollectionGetStringA(IKeyValueCollection* collection, DWORD key, std::string& out)
{
    Ref<IBufferValue> value;
    if (!collection || !collection->GetStringA(key, &value))
        return false;
    out.assign(value->View().begin(), value->View().end());
    return true;
}

bool CollectionGetBinary(IKeyValueCollection* collection, DWORD key, Bytes& out)
{
    Ref<IBufferValue> value;
    if (!collection || !collection->GetBinaryValue(key, &value))
        return false;
    out.assign(value->View().begin(), value->View().end());
    return true;
}
} // namespace cf

#include <cf/Properties.h>

namespace cf::detail
{
bool Read(IKeyValueCollection& from, DWORD key, bool& out)
{
    return from.GetBool(key, &out);
}
bool Read(IKeyValueCollection& from, DWORD key, double& out)
{
    return from.GetDouble(key, &out);
}
bool Read(IKeyValueCollection& from, DWORD key, GUID& out)
{
    return from.GetGuid(key, &out);
}
bool Read(IKeyValueCollection& from, DWORD key, SYSTEMTIME& out)
{
    return from.GetSystemTime(key, &out);
}
bool Read(IKeyValueCollection& from, DWORD key, std::string& out)
{
    return CollectionGetStringA(&from, key, out);
}
bool Read(IKeyValueCollection& from, DWORD key, Bytes& out)
{
    return CollectionGetBinary(&from, key, out);
}

bool Read(IKeyValueCollection& from, DWORD key, CStringW& out)
{
    const auto value = CProperties(&from).Get(Property<Ref<IValueObject>>{key});
    if (!value)
        return CollectionGetStringW(&from, key, out);
    out = value->GetText();
    return true;
}

bool Write(IKeyValueCollection& to, DWORD key, bool value)
{
    return to.SetBool(key, value);
}
bool Write(IKeyValueCollection& to, DWORD key, double value)
{
    return to.SetDouble(key, value);
}
bool Write(IKeyValueCollection& to, DWORD key, const GUID& value)
{
    return to.SetGuid(key, &value);
}
bool Write(IKeyValueCollection& to, DWORD key, const SYSTEMTIME& value)
{
    return to.SetSystemTime(key, &value);
}
bool Write(IKeyValueCollection& to, DWORD key, const CStringW& value)
{
    return to.SetStringW(key, value);
}
bool Write(IKeyValueCollection& to, DWORD key, const std::string& value)
{
    return to.SetStringA(key, value.c_str());
}
bool Write(IKeyValueCollection& to, DWORD key, const Bytes& value)
{
    return to.SetBinary(key, value.data(), value.size());
}

bool WriteInteger(IKeyValueCollection& to, DWORD key, uint64_t bits, size_t size, bool isSigned)
{
    switch (size)
    {
    case sizeof(uint8_t):
        return isSigned ? to.SetInt8(key, static_cast<int8_t>(bits)) : to.SetUInt8(key, static_cast<uint8_t>(bits));
    case sizeof(uint16_t):
        return isSigned ? to.SetInt16(key, static_cast<int16_t>(bits)) : to.SetUInt16(key, static_cast<uint16_t>(bits));
    case sizeof(uint32_t):
        return isSigned ? to.SetInt32(key, static_cast<int32_t>(bits)) : to.SetUInt32(key, static_cast<DWORD>(bits));
    default:
        return isSigned ? to.SetInt64(key, static_cast<int64_t>(bits)) : to.SetUInt64(key, bits);
    }
}
} // namespace cf::detail

std::vector<DWORD> CProperties::Keys() const
{
    Ref<cf::IKeyValueCollection> snapshot;
    if (m_spCollection && !m_spCollection->Clone(&snapshot))
        throw std::bad_alloc();

    std::vector<DWORD> keys;
    for (DWORD key = 0; snapshot && snapshot->GetKeyAt(static_cast<DWORD>(keys.size()), &key);)
        keys.push_back(key);
    return keys;
}

#include "module/Collections.h"

#include <cf/Guard.h>

#include <oleauto.h>

namespace
{
using EntryCopier = void (*)(DWORD key, const CProperties& destination, const CProperties& source);

template <class T>
void CopyAs(DWORD key, const CProperties& destination, const CProperties& source)
{
    destination.Set(Property<T>{key}, source.GetOrDefault(Property<T>{key}));
}

void CopyVariant(DWORD key, const CProperties& destination, const CProperties& source)
{
    VARIANT value{};
    value.vt = VT_NULL;
    source->GetVariant(key, &value);
    destination->SetVariant(key, &value);
    VariantClear(&value);
}

void CopyObject(DWORD key, const CProperties& destination, const CProperties& source)
{
    Ref<cf::IObject> object;
    source->GetObject(key, &object);
    destination->SetObject(key, object.Get());
}

struct KindCopier
{
    cf::ValueType type;
    EntryCopier copy;
};

constexpr KindCopier COPIERS[] = {
    {cf::ValueType::Bool, CopyAs<bool>},           {cf::ValueType::Int8, CopyAs<int8_t>},
    {cf::ValueType::UInt8, CopyAs<uint8_t>},       {cf::ValueType::Int16, CopyAs<int16_t>},
    {cf::ValueType::UInt16, CopyAs<uint16_t>},     {cf::ValueType::Int32, CopyAs<int32_t>},
    {cf::ValueType::UInt32, CopyAs<DWORD>},        {cf::ValueType::Int64, CopyAs<int64_t>},
    {cf::ValueType::UInt64, CopyAs<uint64_t>},     {cf::ValueType::Double, CopyAs<double>},
    {cf::ValueType::Guid, CopyAs<GUID>},           {cf::ValueType::SystemTime, CopyAs<SYSTEMTIME>},
    {cf::ValueType::StringA, CopyAs<std::string>}, {cf::ValueType::StringW, CopyAs<CStringW>},
    {cf::ValueType::Binary, CopyAs<cf::Bytes>},    {cf::ValueType::Variant, CopyVariant},
    {cf::ValueType::Object, CopyObject},
};

bool CanCopy(const CProperties& destination, const CProperties& source) noexcept
{
    if (!destination || !source)
        TraceError(L"A copy lacks its source or its destination");
    return destination && source;
}
} // namespace

bool CopyCollectionEntry(DWORD key, const CProperties& destination, const CProperties& source) noexcept
{
    if (!CanCopy(destination, source))
        return false;

    const auto* copier = std::ranges::find(COPIERS, source->GetValueType(key), &KindCopier::type);
    if (copier != std::end(COPIERS))
        return Guarded([&] { return copier->copy(key, destination, source), true; });

    // Another thread has just removed it.
    TraceError(L"The key %lu holds nothing that can be copied", key);
    return true;
}

bool CopyKeyValueCollection(const CProperties& destination, const CProperties& source) noexcept
{
    const auto isLost = [&](DWORD key) { return !CopyCollectionEntry(key, destination, source); };
    return CanCopy(destination, source) && Guarded([&] { return std::ranges::count_if(source.Keys(), isLost) == 0; });
}

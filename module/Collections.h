#pragma once

#include <cf/Properties.h>

// Each value keeps its kind, and objects are shared. Other entries of the destination stay.
// False, with a trace, when a collection is missing or memory runs out. An entry that memory does not suffice for is
// left out, and the others are copied all the same.
bool CopyKeyValueCollection(const CProperties& destination, const CProperties& source) noexcept;
bool CopyCollectionEntry(DWORD key, const CProperties& destination, const CProperties& source) noexcept;

// CProperties::Get for a caller that answers with a code: E_POINTER without a collection, HR_NOT_FOUND
// without such a value. A failure leaves `out` as it was.
template <class T>
HRESULT GetCollectionValue(const CProperties& collection, Property<T> key, T& out)
{
    if (!collection)
        return E_POINTER;

    auto value = collection.Get(key);
    if (!value)
        return HR_NOT_FOUND;

    if constexpr (cf::detail::IS_REF<T>)
        out = std::move(value);
    else
        out = std::move(*value);
    return S_OK;
}

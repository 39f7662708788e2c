#include "RequestId.h"

#include <cf/CfLib.h>
#include <cf/Guard.h>
#include <cf/Handle.h>
#include <cf/Text.h>

namespace
{
constexpr const wchar_t* DEFAULT_PRODUCT_ID = L"TOVA";

LSTATUS ReadProductValue(const wchar_t* name, std::span<wchar_t> text)
{
    const auto path = Ref<cf::IValueObject>::Adopt(GetProductKeyPath());
    if (!path)
        return ERROR_OUTOFMEMORY;

    UniqueRegistryKey key;
    auto size = static_cast<DWORD>(text.size_bytes());
    const LSTATUS opened =
        RegOpenKeyExW(HKEY_LOCAL_MACHINE, path->GetText(), 0, KEY_READ | GetRegistryViewFlag(), key.Put());
    return key ? RegGetValueW(key.Get(), nullptr, name, RRF_RT_REG_SZ, nullptr, text.data(), &size) : opened;
}
} // namespace

CStringW ReadProductId()
{
    wchar_t id[MAX_PATH] = {};
    const LSTATUS status = ReadProductValue(L"PRODUCTID", id);
    if (status == ERROR_SUCCESS && *id)
        return id;

    TraceInfo(L"There is no product id (error %ld)", status);
    return DEFAULT_PRODUCT_ID;
}

CStringW NewRequestId(const CStringW& productId)
{
    CStringW digits = cf::GuidToString(cf::NewGuid());
    digits.Replace(L"-", L"");
    return Formatted(L"%s-%s", productId, digits.Trim(L"{}")).MakeLower();
}

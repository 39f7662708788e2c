#include "RequestId.h"

#include <cf/CfLib.h>
#include <cf/Guard.h>
#include <cf/Handle.h>
#include <cf/Text.h>

#include <vector>

namespace
{
constexpr const wchar_t* DEFAULT_PRODUCT_ID = L"TOVA";

// However long the value is. The buffer grows at each try, also for a value that grows between two reads.
LSTATUS ReadText(HKEY key, const wchar_t* name, CStringW& text)
{
    std::vector<wchar_t> buffer;
    DWORD size = 0;
    LSTATUS status = ERROR_MORE_DATA;
    while (status == ERROR_MORE_DATA)
    {
        buffer.resize(std::max(size / sizeof(wchar_t) + 1, buffer.size() * 2));
        size = static_cast<DWORD>(buffer.size() * sizeof(wchar_t));
        status = RegGetValueW(key, nullptr, name, RRF_RT_REG_SZ, nullptr, buffer.data(), &size);
    }
    if (status == ERROR_SUCCESS)
        text = buffer.data();
    return status;
}

LSTATUS ReadProductValue(const wchar_t* name, CStringW& text)
{
    const auto path = Ref<cf::IValueObject>::Adopt(GetProductKeyPath());
    if (!path)
        return ERROR_OUTOFMEMORY;

    UniqueRegistryKey key;
    const LSTATUS opened =
        RegOpenKeyExW(HKEY_LOCAL_MACHINE, path->GetText(), 0, KEY_READ | GetRegistryViewFlag(), key.Put());
    return key ? ReadText(key.Get(), name, text) : opened;
}
} // namespace

CStringW ReadProductId()
{
    CStringW id;
    const LSTATUS status = ReadProductValue(L"PRODUCTID", id);
    if (status == ERROR_SUCCESS && !id.IsEmpty())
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

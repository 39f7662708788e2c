#pragma once

#include <atlstr.h>

#include <optional>

inline constexpr DWORD SUITELAYOUT_UNKNOWN = 0;
inline constexpr DWORD SUITELAYOUT_BASIC = 1;
inline constexpr DWORD SUITELAYOUT_STANDARD = 2;
inline constexpr DWORD SUITELAYOUT_KQC = 3;

// Which edition of the suite is installed, and under which brand. What cannot be read stays zero or empty.
struct ProductInfo
{
    DWORD suiteLayout = SUITELAYOUT_UNKNOWN;
    HMODULE brandModule = nullptr; // valid until the library unloads
    CStringW productName;

    // The layout as the pages are told it.
    DWORD ProductType() const noexcept
    {
        return suiteLayout == SUITELAYOUT_UNKNOWN ? SUITELAYOUT_STANDARD : suiteLayout;
    }
};

// Gathered once, at the first call of any thread; later changes of the settings are not seen.
ProductInfo GetProductInfo();

std::optional<CStringW> LoadBrandString(UINT id);

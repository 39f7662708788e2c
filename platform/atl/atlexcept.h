#pragma once

#include <windows.h>

namespace ATL
{
// A failure code on its way to the nearest exception guard.
class CAtlException
{
public:
    explicit CAtlException(HRESULT hr) noexcept : m_hr(hr) {}

    HRESULT m_hr;
};

[[noreturn]] inline void AtlThrow(HRESULT hr)
{
    throw CAtlException(hr);
}
} // namespace ATL

using ATL::AtlThrow;
using ATL::CAtlException;

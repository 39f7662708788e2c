#pragma once

#include <cf/Guard.h>

#include <functional>

// A framework code as an HRESULT. Any other code, an HRESULT included, becomes E_FAIL or S_OK. Failures are traced.
HRESULT MapFrameworkResult(OBJRESULT code, std::source_location where = std::source_location::current()) noexcept;

// The other way; an HRESULT without a counterpart becomes OBJERR_UNEXPECTED.
OBJRESULT MapToFrameworkResult(HRESULT result) noexcept;

// Runs an operation that may have to wait for somebody else, once: whatever stops it counts as a time-out.
HRESULT CallTimeoutFunction(const std::function<HRESULT()>& operation);

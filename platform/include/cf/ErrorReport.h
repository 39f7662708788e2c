#pragma once

#include <cf/Guard.h>
#include <cf/Values.h>

#include <source_location>

// The address of the call site.
const void* CaptureReturnAddress() noexcept;

namespace cf
{
// A failure that the suite should hear of. It is handed over when the object ends; nothing here throws.
class CErrorReport
{
public:
    explicit CErrorReport(HRESULT code, const wchar_t* message = nullptr, const wchar_t* applicationId = nullptr,
                          std::source_location where = std::source_location::current(),
                          const void* location = CaptureReturnAddress()) noexcept;
    ~CErrorReport();

    CErrorReport(const CErrorReport&) = delete;
    CErrorReport& operator=(const CErrorReport&) = delete;

    CErrorReport& SetKind(DWORD kind) noexcept;
    CErrorReport& AddString(const wchar_t* name, const wchar_t* text) noexcept;
    CErrorReport& AttachData(const wchar_t* name, const wchar_t* title, std::span<const BYTE> data) noexcept;

private:
    Ref<IKeyValueCollection> m_spReport;
};
} // namespace cf

// Traces and reports a failure, and hands the result back.
HRESULT ReportIfFailed(HRESULT result, std::source_location where = std::source_location::current(),
                       const void* location = CaptureReturnAddress()) noexcept;

#define REPORT_AND_RETURN_IF_FAILED(...) RETURN_IF_FAILED_EXPECTED(ReportIfFailed(__VA_ARGS__))

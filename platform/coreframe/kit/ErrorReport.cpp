#include <cf/ErrorReport.h>

#include <cf/CfLib.h>
#include <cf/Text.h>

[[gnu::noinline]] const void* CaptureReturnAddress() noexcept
{
    return __builtin_return_address(0);
}

HRESULT ReportIfFailed(HRESULT result, std::source_location where, const void* location) noexcept
{
    if (FAILED(TraceIfFailed(result, where)))
        const cf::CErrorReport report(result, nullptr, nullptr, where, location);
    return result;
}

namespace cf
{
namespace
{
CProperties AddField(const CProperties& report, const wchar_t* name, const wchar_t* text)
{
    const auto field = CProperties::Create();
    field.Set(REPORTFIELD_NAME, name);
    field.Set(REPORTFIELD_TEXT, text);
    if (const auto fields = report.Get(REPORTKEY_FIELDS))
        fields->Append(field.Collection());
    return field;
}
} // namespace

CErrorReport::CErrorReport(HRESULT code, const wchar_t* message, const wchar_t* applicationId,
                           std::source_location where, const void* location) noexcept
{
    Guarded([&] {
        const auto report = CProperties::Create();
        report.Set(REPORTKEY_CODE, code);
        report.Set(REPORTKEY_MESSAGE, message);
        report.Set(REPORTKEY_APPLICATIONID, applicationId);
        report.Set(REPORTKEY_SOURCE, Formatted(L"%hs:%u", SourceFileName(where), where.line()));
        report.Set(REPORTKEY_LOCATION, reinterpret_cast<uintptr_t>(location));
        report.Set(REPORTKEY_FIELDS, CreateObjectList());
        m_spReport = report.Collection();
    });
}

CErrorReport::~CErrorReport()
{
    if (m_spReport)
        CfSubmitErrorReport(m_spReport.Get());
}

CErrorReport& CErrorReport::SetKind(DWORD kind) noexcept
{
    Guarded([&] { CProperties(m_spReport).Set(REPORTKEY_KIND, kind); });
    return *this;
}

CErrorReport& CErrorReport::AddString(const wchar_t* name, const wchar_t* text) noexcept
{
    Guarded([&] { AddField(m_spReport, name, text); });
    return *this;
}

CErrorReport& CErrorReport::AttachData(const wchar_t* name, const wchar_t* title, std::span<const BYTE> data) noexcept
{
    Guarded([&] { AddField(m_spReport, name, title).Set(REPORTFIELD_DATA, Bytes(data.begin(), data.end())); });
    return *this;
}
} // namespace cf

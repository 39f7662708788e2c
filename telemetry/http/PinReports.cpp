#include "PinReports.h"

#include "module/SuiteObjects.h"
#include "telemetry/DataPoint.h"

#include <cf/ErrorReport.h>
#include <cf/Text.h>

using tqkLib::http::CClientSettings;

namespace
{
constexpr const wchar_t* REPORT_MESSAGE = L"24300";
constexpr const wchar_t* REPORT_APPLICATION_ID = L"{48A6191F-9256-4086-9B80-E96AE448F7C5}";
constexpr const wchar_t* ATTACHMENT_NAME = L"Cert Analysis";

constexpr PinPolicy NO_POLICY{PinMode{MAXDWORD}, RootCheckMode{MAXDWORD}};
constexpr std::chrono::hours REPORT_PERIOD{24};

template <class Number>
CStringW Decimal(Number number)
{
    return Formatted(L"%lu", static_cast<DWORD>(number));
}

DataPoint PinningEvent(const PinCheck& check)
{
    const PinPolicy policy = check.policy.value_or(NO_POLICY);
    const bool isAboutHost = check.source == PinSource::HostList || check.source == PinSource::Redirect;
    return {TelemetryEvent::CertificatePinning,
            static_cast<DWORD>(check.outcome.category),
            {
                {L"A", Decimal(check.source)},
                {L"B", Decimal(check.secureFailureFlags)},
                {L"M", Decimal(policy.mode)},
                {L"R", Decimal(policy.rootCheck)},
                {L"O", Decimal(isAboutHost)},
                {L"V", Decimal(check.chain.chainCount)},
                {L"W", Decimal(check.chain.elementCount)},
                {L"X", check.chain.firstName},
                {L"Y", check.chain.secondName},
                {L"Z", check.chain.rootName},
                {L"I", check.serverIp},
                {L"J", Formatted(L"%I32X", check.outcome.result)},
                {L"K", Decimal(check.chain.status)},
            }};
}

void SendReports(const PinCheck& check, std::string_view attachment)
{
    SubmitPinningTelemetry(check);

    cf::CErrorReport report(check.outcome.result, REPORT_MESSAGE, REPORT_APPLICATION_ID);
    report.AddString(L"Host IP", check.serverIp).AddString(L"Connection Host", check.connectionHost);
    if (!attachment.empty())
        report.AttachData(ATTACHMENT_NAME, ATTACHMENT_NAME,
                          {reinterpret_cast<const BYTE*>(attachment.data()), attachment.size()});
}
} // namespace

HRESULT SubmitPinningTelemetry(const PinCheck& check) noexcept
{
    return Guarded([&] {
        Ref<cf::ITelemetryService> service;
        RETURN_IF_FAILED(
            CreateFrameworkObject(cf::OBJID_TelemetryService, cf::IID_KitTelemetryService, service.PutVoid()));
        return SubmitTelemetryDataPoint(*service, PinningEvent(check));
    });
}

void ReportMissingCertificate(const PinCheck& check) noexcept
{
    SendReports(check, {});
}

void ReportCertAnalysis(const PinCheck& check) noexcept
{
    const bool isOrdinary = SUCCEEDED(check.outcome.result) && check.outcome.category == PinCategory::Pinned &&
                            check.source != PinSource::SecureFailure;
    if (!isOrdinary && AllowDailyPing(PingTime::clock::now()))
        SendReports(check, Guarded([&] { return BuildReportBlob(check); }));
}

bool AllowDailyPing(PingTime now) noexcept
{
    CClientSettings settings;
    DWORD limit = 0;
    if (FAILED(settings.Load()) || FAILED(settings.GetMaxPingsForDailyPeriod(limit)) || limit == 0)
        return false;

    if (now - REPORT_PERIOD >= CClientSettings::GetLastInitPingTime())
    {
        return SUCCEEDED(CClientSettings::SetCurrentDailyPingCount(1)) &&
               SUCCEEDED(CClientSettings::SetLastInitPingTime(now));
    }

    const DWORD count = CClientSettings::GetCurrentDailyPingCount();
    return count < limit && SUCCEEDED(CClientSettings::SetCurrentDailyPingCount(count + 1));
}

std::string BuildReportBlob(const PinCheck& check)
{
    const PinPolicy policy = check.policy.value_or(NO_POLICY);
    CStringW text;
    text.AppendFormat(L"Result: %I32X\n", check.outcome.result);
    text.AppendFormat(L"Ping error: %lu\n", check.outcome.category);
    text.AppendFormat(L"Host IP: %ls\n", check.serverIp);
    text.AppendFormat(L"Connection Host: %ls\n", check.connectionHost);
    text.AppendFormat(L"Source: %lu\n", check.source);
    text.AppendFormat(L"Source Arg: %lu\n", check.secureFailureFlags);
    text.AppendFormat(L"Pin mode: %lu\n", policy.mode);
    text.AppendFormat(L"Root Check mode: %lu\n", policy.rootCheck);
    return ToUtf8(text + L"\n\n" + check.chain.text);
}

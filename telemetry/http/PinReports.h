#pragma once

#include "PinCheck.h"

#include <string>

// All reports are best effort: no failure here changes a pinning answer.

// The telemetry event alone.
HRESULT SubmitPinningTelemetry(const PinCheck& check) noexcept;

// The event and an error report, for a check that never saw a certificate.
void ReportMissingCertificate(const PinCheck& check) noexcept;

// The event and an error report with the whole chain, within the daily limit. An ordinary success is not reported.
void ReportCertAnalysis(const PinCheck& check) noexcept;

// Whether one more full report may be made; a true answer has already counted it.
bool AllowDailyPing(PingTime now) noexcept;

// The text of a full report, in UTF-8.
std::string BuildReportBlob(const PinCheck& check);

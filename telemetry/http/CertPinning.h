#pragma once

#include "PinCheck.h"
#include "WinHttpApi.h"

#include <span>

// Each of these reads the client's settings afresh. Whatever cannot be read is reported and lets a request go on.

// Whether pinning is on and the host is one of those that it covers.
bool IsHostWhiteListed(const CStringW& host) noexcept;
bool IsRedirectAllowed(const wchar_t* url) noexcept;

// The first domain that the host lies below; a domain does not cover its own name.
const CStringW* MatchWhiteListEntry(std::span<const CStringW> domains, const CStringW& host);

// False means that the request must be cancelled. `check` comes with its source, flags and server address.
bool CheckServerCertificate(CWinHttp& winHttp, HINTERNET request, PinCheck check) noexcept;
bool EvaluatePins(const CERT_CONTEXT& certificate, PinCheck check) noexcept;

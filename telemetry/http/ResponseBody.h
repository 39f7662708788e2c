#pragma once

#include <cf/Values.h>

#include <winhttp.h>

// Both need a request whose response has been received.
HRESULT QueryStatusCode(HINTERNET request, DWORD& status) noexcept;

// Reads to the end. A body that ends before its announced length gives ERROR_WINHTTP_CONNECTION_ERROR.
HRESULT ReadResponseBody(HINTERNET request, cf::Bytes& body);

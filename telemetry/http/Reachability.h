#pragma once

class CWinHttp;

// Whether a whole HTTP exchange with the configured server succeeds right now; any status code will do.
// Each phase may block for 30 seconds, so never call this on a window's thread.
bool IsInternetReachable() noexcept;
bool IsInternetReachable(CWinHttp& winHttp) noexcept;

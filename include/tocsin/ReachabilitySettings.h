#pragma once

// Where the settings store names the server that a card contacts to learn whether the machine is online.
inline constexpr const wchar_t* REACHABILITY_KEY = L"Connections\\Reachability";
inline constexpr const wchar_t* REACHABILITY_URL_VALUE = L"Url";

// The host that Windows asks for the same purpose.
inline constexpr const wchar_t* DEFAULT_REACHABILITY_URL = L"http://www.msftconnecttest.com";

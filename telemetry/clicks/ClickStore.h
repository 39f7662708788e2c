#pragma once

// How every user interface of the suite lays out its usage counters in the settings store:
// COUNTERS_KEY\<area>\<element>\timestamps, and COUNTERS_KEY\CustomUI\<area>\<record>.
inline constexpr const wchar_t* COUNTERS_KEY = L"VHB\\Support\\Telemetry";
inline constexpr const wchar_t* CUSTOM_RECORDS_SUBKEY = L"CustomUI";
inline constexpr const wchar_t* CARD_AREA = L"Appcard";

inline constexpr const wchar_t* ELEMENT_ID_VALUE = L"id";
inline constexpr const wchar_t* ELEMENT_HITS_VALUE = L"hits";
inline constexpr const wchar_t* ELEMENT_LAST_CLICK_VALUE = L"zzz";

// One value for each click, named by a new GUID so that clicks of the same millisecond stay apart.
inline constexpr const wchar_t* TIMESTAMPS_SUBKEY = L"timestamps";

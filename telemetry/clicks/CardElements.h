#pragma once

// The "telemetry" attributes of the card page. A name's position gives its number in the events, so names are
// never reordered or removed.
inline constexpr const wchar_t* CARD_ELEMENTS[] = {
    L"close",
};

#pragma once

#include "alerts/popup/PopupAlertItems.h"
#include "module/Markup.h"

// The fragments that the popup page is filled with. A caller's descriptions, keys and values are markup already.

Markup FormatButtonHtml(const wchar_t* id, const Markup& label, bool isDefault);
Markup FormatOptionHtml(size_t index, const CStringW& text);
Markup FormatBriefHtml(const CStringW& brief);

// The table and the detailed description, in the order that the alert asks for.
Markup FormatDetailsHtml(const CProperties& alert);

// Whether the text holds a word so long that the page has to break it.
bool HasLongWord(std::wstring_view text);

#pragma once

// The elements of the popup page that its builder fills and its events come from.
inline constexpr const wchar_t* ELEMENT_CAPTION = L"alert_caption";
inline constexpr const wchar_t* ELEMENT_THREAT_AREA = L"alert_threat_area";
inline constexpr const wchar_t* ELEMENT_TITLE = L"alert_title";
inline constexpr const wchar_t* ELEMENT_BRIEF = L"alert_brief_description";
inline constexpr const wchar_t* ELEMENT_TABLE_AREA = L"alert_table_area";
inline constexpr const wchar_t* ELEMENT_PROMPT = L"alert_prompt_text";
inline constexpr const wchar_t* ELEMENT_DROPDOWN = L"alert_action_dropdown";
inline constexpr const wchar_t* ELEMENT_CHECKBOX = L"alert_checkbox";
inline constexpr const wchar_t* ELEMENT_CHECKBOX_LABEL = L"alert_checkbox_label";
inline constexpr const wchar_t* ELEMENT_HELP_LINK = L"alert_link_help";
inline constexpr const wchar_t* ELEMENT_BUTTON_AREA = L"alert_button_area";

inline constexpr const wchar_t* CLASS_TABLE_LINK = L"alert_table_link";

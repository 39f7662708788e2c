#pragma once

#include "tests/support/StoreWithFault.h"

#include <nlohmann/json.hpp>

#include <variant>

using Json = nlohmann::json;
using Texts = std::vector<std::string>;
using SettingValues = std::vector<std::pair<const wchar_t*, std::variant<DWORD, uint64_t, CStringW>>>;

Ref<cf::ISettingsKey> FindKey(const CStringW& path); // null when there is none
void StoreValues(const CStringW& path, const SettingValues& values);

void WriteClientSettings(const std::string& text);

// Those since the last call. An event reads "8509 1100 a=12 b=x", without its empty fields.
Texts TakeEvents();
std::vector<Json> TakeErrorReports();

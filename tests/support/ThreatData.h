#pragma once

#include "TestSupport.h"

#include <avgate/ScanEngine.h>

#include <nlohmann/json.hpp>

// Threats of the installed AVGate.dll, as docs/threat-data.md describes them.

// Null, and a failure of the test, for one that is malformed.
Ref<IThreatRecord> ImportThreat(const nlohmann::json& threat);

// Replaces this test's data file, which starts as the sample data.
void WriteThreatData(const nlohmann::json& data);

// Descriptors that let everybody read an item, and nobody.
inline constexpr const char* SDDL_READABLE = "O:SYG:SYD:(A;;RC;;;WD)";
inline constexpr const char* SDDL_UNREADABLE = "O:SYG:SYD:(A;;0x2;;;WD)";

// An administrator, as every test starts, is shown all items whatever their descriptors say.
void ActAsStandardUser();

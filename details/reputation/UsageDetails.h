#pragma once

#include <crv/HtmlPage.h>
#include <pxw/Reputation.h>

// Writes what the file's process used at that time into the performance summary of the page object "appcard".
HRESULT ShowUsageDetails(IReputationResult& result, std::optional<uint64_t> time, IHtmlPageObject& page);

#pragma once

#include "appcard/performance/Performance.h"

#include <crv/HtmlDocument.h>

// The document of the enlarged graph; `performance` may be null. Throws when memory runs out.
Ref<IHtmlPageDocument> CreateZoomDocument(const CStringW& fileName, Ref<CPerformance> performance);

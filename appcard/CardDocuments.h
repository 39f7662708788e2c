#pragma once

#include <cf/Properties.h>
#include <crv/HtmlDocument.h>

// The document for the kind that the data name, file details by default. OBJ_FALSE, and no document, for a kind
// that has none, whatever `out` holds.
OBJRESULT CreateCardDocument(const CProperties& card, Ref<IHtmlPageDocument>& out) noexcept;

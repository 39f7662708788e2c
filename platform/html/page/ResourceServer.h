#pragma once

#include "protocol/PageSession.h"

#include <crv/HtmlDocument.h>

// Stands in for the network: answers a page's requests from its document's resources, and nothing else.
// For the dialog's thread.
class CResourceServer
{
public:
    // Fetches the page itself from the document and gives the address to navigate to.
    HRESULT Prepare(IHtmlPageDocument& document, HWND window, std::string& address);
    void Answer(CPageSession& page, IHtmlPageDocument& document, const Json& request);

private:
    // Served once: a second navigation finds nothing.
    std::optional<std::string> m_page;
};

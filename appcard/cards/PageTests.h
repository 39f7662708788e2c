#pragma once

#include <cf/Properties.h>
#include <crv/HtmlPage.h>

// What the suite's testers ask of a card's page.

// Starts the page's own test when the card data ask for it.
HRESULT StartPageTest(const CProperties& card, IHtmlPageObject& page);

// The callback "testContent": draws flat series, so that the graph can be seen without any samples.
HRESULT ShowTestGraph(IHtmlPageObject* page);

#pragma once

#include "tocsin/AppCardDocument.h"
#include "tocsin/SectionDetails.h"

class CCardPage;
class CProperties;
struct CardContent;
struct IHtmlPageObject;

// Turns a card's data into the content of its page, in the vocabulary of docs/card-page.md.
// A card owns one and outlives it, and uses it from one thread at a time.
class CHTMLGeneratorHelper final : public CCountedObjectBase
{
public:
    explicit CHTMLGeneratorHelper(IAppCardDocument* owner) noexcept : m_pOwner(owner) {}

    // `page` is the element "appcard". Succeeds also where the page refuses a call, and may be called again.
    HRESULT FillAlertPage(cf::IKeyValueCollection* data, IHtmlPageObject* page);

private:
    void Fill(const CProperties& data, const CCardPage& page);
    HRESULT ComposeLayout(const CardContent& card, const CCardPage& page);

    IAppCardDocument* m_pOwner;
    Ref<CSectionListData> m_spSections;

    // Once the card has been shown as plain file details, it names no threat again.
    bool m_bPlainDetails = false;
};

#pragma once

#include "details/reputation/ReputationHelper.h"
#include "tocsin/CardProperties.h"

#include <cf/Guard.h>
#include <crv/HtmlPage.h>

// Writes one answer into the rows of the page object "appcard". A row whose fact is not known, or whose element
// this kind of page lacks, is left alone; the card data take a value only when the page has.
class CDetailRows
{
public:
    CDetailRows(IReputationResult& result, const CProperties& card, IHtmlPageObject& page) noexcept
        : m_result(result), m_card(card), m_page(page)
    {
    }

    void ShowFileRows() const;
    void ShowRatingRows() const;

private:
    template <class T>
    struct Row
    {
        Ref<IHtmlPageObject> element;
        T value;
    };

    template <class T>
    std::optional<Row<T>> FindRow(const char* name, Fact fact) const
    {
        Ref<IHtmlPageObject> element;
        auto value = ReadFact<T>(m_result, fact);
        if (!value || FAILED(m_page.GetPageObject(name, element)))
            return std::nullopt;
        return Row<T>{std::move(element), std::move(*value)};
    }

    template <class T>
    void StoreIfShown(HRESULT shown, Property<T> property, const std::type_identity_t<T>& value) const
    {
        if (SUCCEEDED(TraceIfFailed(shown)))
            m_card.Set(property, value);
    }

    void ShowFileName() const;
    void ShowText(const char* name, Fact fact, TextProperty property) const;
    void ShowTime(const char* name, Fact fact, UnixTimeProperty property) const;
    void ShowLocation() const;
    void ShowStartup() const;
    void ShowUsageRating(const char* name, Fact fact, UINT format, Property<Rating> property) const;
    void ShowPerformance() const;

    // These three answer whether their rating has changed.
    bool ShowPrevalence() const;
    bool ShowAge() const;
    bool ShowTrust(Rating trust) const;

    void ShowDays() const;
    Rating ShowUserTrust() const;
    void ShowDownloadAdvice(std::optional<Rating> shownTrust) const;
    HRESULT SetLabel(const char* selector, const CStringW& text) const;

    IReputationResult& m_result;
    const CProperties& m_card;
    IHtmlPageObject& m_page;
};

#pragma once

#include "JsonValue.h"
#include "PageFields.h"
#include "module/Markup.h"
#include "tocsin/AppCardDocument.h"

#include <cf/Guard.h>

#include <source_location>

// The argument of one "composeUI" call. The page shows a text literally, and parses only what is given as Markup.
class CPageFields
{
public:
    struct Entry
    {
        Entry(Field field, json::value value) : field(field), value(std::move(value)) {}
        Entry(Field field, const Markup& markup) : field(field), value(markup.Html()) {}

        Field field;
        json::value value;
    };

    explicit CPageFields(const PageLayout& layout);
    static CPageFields ForFooter();

    void Add(std::initializer_list<Entry> entries);

    template <class Text>
    void AddUnlessEmpty(Field field, const Text& text)
    {
        if (!text.IsEmpty())
            Add({{field, text}});
    }

    const json::value& Json() const noexcept { return m_fields; }

private:
    explicit CPageFields(const json::value& style);

    json::value m_fields;
};

// The page "appcard" as the composers speak to it. A call that it refuses is traced, and filling goes on.
class CCardPage
{
public:
    CCardPage(IHtmlPageObject& page, IAppCardDocument& owner) noexcept : m_spPage(&page), m_owner(owner) {}

    // Flags, ratings and kinds all travel as numbers.
    template <class Number>
    HRESULT Set(const char* name, Number value, std::source_location where = std::source_location::current()) const
    {
        return TraceIfFailed(m_spPage->SetIntProperty(name, static_cast<int>(value)), where);
    }

    void SetText(const char* name, const CStringW& text) const;
    void Remove(const char* name) const;
    void Refresh(const char* element) const;
    HRESULT Call(const char* script, const json::value& argument) const;
    HRESULT Compose(const CPageFields& fields) const { return Call("composeUI", fields.Json()); }
    void OfferSettings(SettingsKind kind) const;

    std::optional<CStringW> FindId(CardElement element) const;

    // The element's id, or a stand-in that no action of the card answers to.
    CStringW Id(CardElement element) const;

private:
    Ref<IHtmlPageObject> m_spPage;
    IAppCardDocument& m_owner;
};

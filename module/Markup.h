#pragma once

#include "module/HtmlTextBuffer.h"

#include <cf/Text.h>
#include <crv/HtmlPage.h>

#include <span>

// HTML that is fit for a page. Text gets in only by being escaped, and markup is never escaped again:
//
//     const Markup link = LR"(<a id="%s">%s</a>)"_html.Format(key, fileName);
//     const Markup line = Markup::Load(IDS_CAME_FROM).Format(link, count);
class Markup
{
public:
    Markup() = default;

    // Text that shows literally.
    static Markup FromText(const wchar_t* text) { return Markup(HtmlTextBufferW(text).CStr()); }

    // What its author meant as markup. Never a file name, an address or other text from outside.
    static Markup FromTrusted(CStringW html) { return Markup(std::move(html)); }

    // A string of the resource modules; empty when there is none.
    static Markup Load(UINT id);

    // The same from the first resource module alone.
    static Markup LoadFromFirstModule(UINT id);

    static Markup Join(std::span<const Markup> parts, const Markup& separator = {});

    // This markup as a printf template. Texts are escaped, markup and numbers go in as they are.
    template <class... Args>
    Markup Format(const Args&... args) const
    {
        return Markup(Formatted(m_sHtml, Insert(args)...));
    }

    // The same as a message template (%1, %2!d!).
    template <class... Args>
    Markup FormatMessage(const Args&... args) const
    {
        return Markup(FormattedMessage(m_sHtml, Insert(args)...));
    }

    bool IsEmpty() const noexcept { return m_sHtml.IsEmpty(); }

    // For a JSON value or a property that holds markup.
    const CStringW& Html() const noexcept { return m_sHtml; }
    HtmlTextBuffer Utf8() const { return HtmlTextBuffer::FromRawText(m_sHtml); }

    Markup& operator+=(const Markup& more)
    {
        m_sHtml += more.m_sHtml;
        return *this;
    }

    friend Markup operator+(Markup left, const Markup& right) { return std::move(left += right); }
    friend bool operator==(const Markup&, const Markup&) = default;

private:
    explicit Markup(CStringW html) noexcept : m_sHtml(std::move(html)) {}

    static const CStringW& Insert(const Markup& markup) noexcept { return markup.m_sHtml; }
    static CStringW Insert(const CStringW& text) { return FromText(text).m_sHtml; }

    // Not a character, which could be one that needs escaping.
    template <class Number>
        requires(std::is_arithmetic_v<Number> || std::is_enum_v<Number>) && (!std::is_same_v<Number, wchar_t>) &&
                (!std::is_same_v<Number, char>)
    static Number Insert(Number number) noexcept
    {
        return number;
    }

    CStringW m_sHtml;
};

// Only a literal of the source can become markup this way.
inline Markup operator""_html(const wchar_t* html, size_t)
{
    return Markup::FromTrusted(html);
}

// The separator stands only between two parts that both have content.
inline Markup Joined(const Markup& left, const Markup& separator, const Markup& right)
{
    return left.IsEmpty() || right.IsEmpty() ? left + right : left + separator + right;
}

HRESULT SetInnerHtml(IHtmlPageObject& element, const Markup& markup);
HRESULT AppendHtml(IHtmlPageObject& element, const Markup& markup);

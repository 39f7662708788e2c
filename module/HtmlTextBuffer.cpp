#include "module/HtmlTextBuffer.h"

#include <cf/Text.h>

#include <algorithm>

namespace
{
struct Entity
{
    wchar_t character;
    const wchar_t* text;
};

constexpr Entity ENTITIES[] = {
    {L'"', L"&quot;"}, {L'&', L"&amp;"}, {L'\'', L"&apos;"}, {L'<', L"&lt;"}, {L'>', L"&gt;"},
};
} // namespace

HtmlTextBufferW& HtmlTextBufferW::AppendEscaped(const wchar_t* text)
{
    for (const wchar_t unit : std::wstring_view(text ? text : L""))
    {
        if (const auto* entity = std::ranges::find(ENTITIES, unit, &Entity::character); entity != std::end(ENTITIES))
            m_sText += entity->text;
        else
            m_sText += unit;
    }
    return *this;
}

HtmlTextBuffer HtmlTextBuffer::FromRawText(const wchar_t* text)
{
    HtmlTextBuffer buffer;
    buffer.AppendRaw(text);
    return buffer;
}

HtmlTextBuffer& HtmlTextBuffer::AppendEscaped(const wchar_t* text)
{
    return AppendRaw(HtmlTextBufferW(text).CStr());
}

HtmlTextBuffer& HtmlTextBuffer::AppendRaw(const wchar_t* text)
{
    m_sText += ToUtf8(text);
    return *this;
}

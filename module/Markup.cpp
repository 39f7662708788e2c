#include "module/Markup.h"

#include "SafeStringLoader.h"

Markup Markup::Load(UINT id)
{
    return Markup(SafeLoadStringById(id));
}

Markup Markup::LoadFromFirstModule(UINT id)
{
    return Markup(LoadFirstModuleString(id));
}

Markup Markup::Join(std::span<const Markup> parts, const Markup& separator)
{
    Markup joined;
    for (const Markup& part : parts)
    {
        if (&part != parts.data())
            joined += separator;
        joined += part;
    }
    return joined;
}

HRESULT SetInnerHtml(IHtmlPageObject& element, const Markup& markup)
{
    const HtmlTextBuffer utf8 = markup.Utf8();
    return element.SetInnerHtml(utf8.CStr(), utf8.Length());
}

HRESULT AppendHtml(IHtmlPageObject& element, const Markup& markup)
{
    const HtmlTextBuffer utf8 = markup.Utf8();
    return element.AppendHtml(utf8.CStr(), utf8.Length());
}

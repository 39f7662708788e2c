#include "PlainText.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>

namespace cf
{
namespace
{
constexpr std::wstring_view BLOCK_TAGS[] = {L"br", L"div", L"h1", L"h2", L"h3", L"li", L"p", L"tr"};

constexpr std::pair<std::wstring_view, wchar_t> ENTITIES[] = {
    {L"&amp;", L'&'},   {L"&lt;", L'<'},   {L"&gt;", L'>'},    {L"&quot;", L'"'},
    {L"&apos;", L'\''}, {L"&#39;", L'\''}, {L"&#x27;", L'\''}, {L"&nbsp;", L' '},
};

bool IsBlock(std::wstring_view tag)
{
    tag.remove_prefix(tag.starts_with(L"</") ? 2 : 1);
    std::wstring name(tag.substr(0, tag.find_first_of(L" />")));
    std::ranges::transform(name, name.begin(), towlower);
    return std::ranges::find(BLOCK_TAGS, name) != std::end(BLOCK_TAGS);
}

// Takes a tag, an entity or a character off the front, and answers what it shows as.
std::optional<wchar_t> TakeCharacter(std::wstring_view& markup)
{
    const auto take = [&](size_t length) { return std::exchange(markup, markup.substr(length)).substr(0, length); };

    if (const size_t end = markup.starts_with(L'<') ? markup.find(L'>') : markup.npos; end != markup.npos)
        return IsBlock(take(end + 1)) ? std::optional(L'\n') : std::nullopt;

    for (const auto& [entity, character] : ENTITIES)
    {
        if (markup.starts_with(entity))
            return take(entity.size()), character;
    }
    const wchar_t character = take(1).front();
    return iswspace(character) ? L' ' : character;
}
} // namespace

CStringW PlainTextOf(std::wstring_view markup)
{
    std::wstring text;
    while (!markup.empty())
    {
        const auto next = TakeCharacter(markup);
        const bool followsGap = text.empty() || iswspace(text.back());
        if (next && !(followsGap && iswspace(*next)))
            text += *next;
        else if (next == L'\n' && !text.empty())
            text.back() = L'\n';
    }
    return CStringW(text.c_str()).Trim();
}
} // namespace cf

#include "alerts/popup/PopupMarkup.h"

#include "alerts/popup/PopupElements.h"

#include <cwctype>

namespace
{
constexpr size_t LONG_WORD_LENGTH = 50;

Markup FormatRowHtml(const TableRow& row)
{
    Markup value = Markup::FromTrusted(row.value);
    if (row.linkId != ALERT_NO_LINK)
        value = LR"(<A href="#" id="%s" class="%s">%s</A>)"_html.Format(row.key, CLASS_TABLE_LINK, value);

    return LR"(<TR><TD class="">%s</TD><TD class="%s">%s</TD></TR>)"_html.Format(
        Markup::FromTrusted(row.key), row.isFilePath ? L"filepath" : L"", value);
}

Markup FormatTableHtml(cf::IObjectList* items)
{
    if (!items)
        return {};

    Markup rows;
    for (const TableRow& row : ReadTableRows(items))
        rows += FormatRowHtml(row);
    return LR"(<table id="alert_details_table"><tbody>%s</tbody></table>)"_html.Format(rows);
}

Markup FormatDescriptionHtml(const CStringW& description)
{
    if (description.IsEmpty())
        return {};
    return LR"(<p id="alert_detailed_description" >%s</p>)"_html.Format(Markup::FromTrusted(description));
}
} // namespace

Markup FormatButtonHtml(const wchar_t* id, const Markup& label, bool isDefault)
{
    const Markup role = isDefault ? LR"( role="default-button")"_html : Markup();
    return LR"(<button async="1" id="%s" link="%s"%s>%s</button>)"_html.Format(id, id, role, label);
}

Markup FormatOptionHtml(size_t index, const CStringW& text)
{
    return LR"(<option id="alert_action_dropdown_option_%Iu" value="%Iu">%s</option>)"_html.Format(index, index, text);
}

Markup FormatBriefHtml(const CStringW& brief)
{
    return LR"(<p id="alert_brief_description_para">%s</p>)"_html.Format(Markup::FromTrusted(brief));
}

Markup FormatDetailsHtml(const CProperties& alert)
{
    const Markup table = FormatTableHtml(alert.Get(ALERTPROP_ITEMS).Get());
    const Markup description = FormatDescriptionHtml(alert.GetOrDefault(ALERTPROP_DETAILEDDESCRIPTION));
    return alert.Get(ALERTPROP_DETAILSAFTERTABLE).value_or(true) ? table + description : description + table;
}

bool HasLongWord(std::wstring_view text)
{
    size_t length = 0;
    for (const wchar_t character : text)
    {
        length = std::iswspace(character) ? 0 : length + 1;
        if (length >= LONG_WORD_LENGTH)
            return true;
    }
    return false;
}

#include "alerts/notify/NotifyPage.h"

#include "JsonValue.h"
#include "alerts/notify/NotifyProperties.h"
#include "module/Markup.h"
#include "module/ProductInfo.h"

#include <cf/Guard.h>

namespace
{
constexpr DWORD NO_MARK = 0xFFFFFFFF;

// The one type of notification whose marks may change while it is shown.
constexpr DWORD TYPE_STATUS = 0;

constexpr const char* TEXT_ID = "notify_text";
constexpr const char* PROGRESS_ID = "notify_progress";
constexpr const char* CHECKBOX_ID = "notify_checkbox";
constexpr const char* HELP_LINK_ID = "notify_help_link";

struct Mark
{
    const char* attribute;
    Property<DWORD> key;
};

constexpr Mark MARK_TYPE{"noticationType", NOTIFYPROP_NOTIFICATIONTYPE};
constexpr Mark MARK_STATE{"state", NOTIFYPROP_STATE};
constexpr Mark MARK_HEALTHY{"healthy", NOTIFYPROP_HEALTHY};
constexpr Mark MARK_SOCIAL{"social", NOTIFYPROP_SOCIAL};
constexpr Mark MARK_INPUT{"input", NOTIFYPROP_INPUT};

void SetMarks(IHtmlPageObject& body, const CProperties& data, std::initializer_list<Mark> marks)
{
    for (const Mark& mark : marks)
    {
        if (const auto value = ReadMark(data, mark.key))
            TraceIfFailed(body.SetIntProperty(mark.attribute, static_cast<int>(*value)));
    }
}
} // namespace

std::optional<DWORD> ReadMark(const CProperties& data, Property<DWORD> key)
{
    const auto value = data.Get(key);
    return value == NO_MARK ? std::nullopt : value;
}

void CNotifyPage::ShowMarks() const
{
    if (GetProductInfo().suiteLayout == SUITELAYOUT_KQC)
        TraceIfFailed(m_body.SetStringProperty("prodtype", L"KQC"));
    SetMarks(m_body, m_data, {MARK_STATE, MARK_HEALTHY, MARK_SOCIAL, MARK_INPUT});
}

HRESULT CNotifyPage::Fill() const
{
    SetExtent(L"width", NOTIFYPROP_WIDTH);
    SetExtent(L"height", NOTIFYPROP_HEIGHT);
    SetMarks(m_body, m_data, {MARK_TYPE});

    const CStringW caption = m_data.GetOrDefault(NOTIFYPROP_CAPTION);
    RETURN_IF_FAILED(SetElementText("notify_caption", caption.IsEmpty() ? CStringW(L" ") : caption));
    ShowCloseButton();
    RETURN_IF_FAILED(FillText());

    const bool showsProgress = m_data.GetOrDefault(NOTIFYPROP_SHOWPROGRESS);
    if (showsProgress)
        RETURN_IF_FAILED(SetProgress(m_data.GetOrDefault(NOTIFYPROP_PROGRESS)));
    SetElementShown(PROGRESS_ID, showsProgress);

    UpdateHelpLink();
    return FillCheckBox();
}

void CNotifyPage::Update() const
{
    if (const auto type = ReadMark(m_data, NOTIFYPROP_NOTIFICATIONTYPE))
    {
        SetMarks(m_body, m_data, {MARK_TYPE});
        TraceIfFailed(m_body.SetBoolProperty("reset", TRUE));
        if (*type == TYPE_STATUS)
            SetMarks(m_body, m_data, {MARK_STATE, MARK_SOCIAL, MARK_INPUT});
    }
    if (const auto percent = m_data.Get(NOTIFYPROP_PROGRESS))
        SetProgress(*percent);

    UpdateHelpLink();
    ShowCloseButton();
    UpdateText();
}

void CNotifyPage::SetExtent(const wchar_t* name, Property<DWORD> key) const
{
    if (const auto pixels = m_data.Get(key))
        TraceIfFailed(m_page.CallScript("setStyle", json::array({name, Formatted(L"%dpx;", *pixels)})));
}

HRESULT CNotifyPage::FillText() const
{
    Ref<IHtmlPageObject> text;
    RETURN_IF_FAILED(m_page.GetPageObject(TEXT_ID, text));
    return AppendHtml(*text, L"<ul>%s</ul>"_html.Format(Markup::FromTrusted(m_data.GetOrDefault(NOTIFYPROP_TEXT))));
}

HRESULT CNotifyPage::UpdateText() const
{
    Ref<IHtmlPageObject> text;
    RETURN_IF_FAILED(m_page.GetPageObject(TEXT_ID, text));
    return TraceIfFailed(SetInnerHtml(*text, Markup::FromTrusted(m_data.GetOrDefault(NOTIFYPROP_TEXT))));
}

// Only a page without the bar fails: a value that it refuses leaves the rest of the fill to go on.
HRESULT CNotifyPage::SetProgress(DWORD percent) const
{
    Ref<IHtmlPageObject> bar;
    RETURN_IF_FAILED(m_page.GetPageObject(PROGRESS_ID, bar));
    TraceIfFailed(bar->SetValue(json::value(Formatted(L"%u", percent))));
    return S_OK;
}

HRESULT CNotifyPage::FillCheckBox() const
{
    const auto checked = m_data.Get(NOTIFYPROP_CHECKBOXCHECKED);
    RETURN_HR_IF_EXPECTED(S_OK, !checked);

    const CStringW label = m_data.GetOrDefault(NOTIFYPROP_CHECKBOXLABEL);
    SetElementShown(CHECKBOX_ID, !label.IsEmpty());
    RETURN_HR_IF_EXPECTED(S_OK, label.IsEmpty());

    Ref<IHtmlPageObject> box;
    RETURN_IF_FAILED(m_page.GetPageObject(CHECKBOX_ID, box));
    RETURN_IF_FAILED(box->SetText(label));
    TraceIfFailed(*checked ? box->ChangeState(HTMLSTATE_CHECKED, 0) : box->ChangeState(0, HTMLSTATE_CHECKED));
    return S_OK;
}

HRESULT CNotifyPage::UpdateHelpLink() const
{
    Ref<IHtmlPageObject> link;
    RETURN_IF_FAILED(m_page.GetPageObject(HELP_LINK_ID, link));
    RETURN_IF_FAILED(link->SetText(m_data.GetOrDefault(NOTIFYPROP_HELPLINKTEXT)));
    return TraceIfFailed(link->SetStringProperty("hide", m_data.GetOrDefault(NOTIFYPROP_SHOWHELPLINK) ? L"0" : L"1"));
}

HRESULT CNotifyPage::ShowCloseButton() const
{
    return SetElementShown("notify_close_button", m_data.GetOrDefault(NOTIFYPROP_SHOWCLOSEBUTTON));
}

HRESULT CNotifyPage::SetElementText(const char* id, const CStringW& text) const
{
    Ref<IHtmlPageObject> element;
    RETURN_IF_FAILED(m_page.GetPageObject(id, element));
    return element->SetText(text);
}

HRESULT CNotifyPage::SetElementShown(const char* id, bool shown) const
{
    Ref<IHtmlPageObject> element;
    RETURN_IF_FAILED(m_page.GetPageObject(id, element));
    return TraceIfFailed(element->SetStringProperty("hide", shown ? nullptr : L"1"));
}

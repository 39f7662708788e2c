#include "alerts/popup/PopupPageBuilder.h"

#include "JsonValue.h"
#include "ProductIcon.h"
#include "SafeStringLoader.h"
#include "alerts/popup/PopupElements.h"
#include "alerts/popup/PopupMarkup.h"
#include "module/ProductInfo.h"

#include <cf/Guard.h>

namespace
{
HRESULT SetShown(IHtmlPageObject& element, bool shown)
{
    return element.SetStringProperty("hide", shown ? nullptr : L"1");
}
} // namespace

CPopupPageBuilder::CPopupPageBuilder(const Context& context)
    : m_alert(context.alert),
      m_page(context.page),
      m_body(context.body),
      m_window(context.window),
      m_finder(context.finder),
      m_dynamicResources(context.dynamicResources),
      m_sThreatArea(m_alert.GetOrDefault(ALERTPROP_THREATAREAHTML))
{
}

void CPopupPageBuilder::Build()
{
    // The caller's markup comes after the rest, so that an id in it is never taken for one of the page's own.
    constexpr HRESULT (CPopupPageBuilder::* SECTIONS[])() = {
        &CPopupPageBuilder::SetProductTypeAttributes,
        &CPopupPageBuilder::BuildCaption,
        &CPopupPageBuilder::BuildIcon,
        &CPopupPageBuilder::BuildWidth,
        &CPopupPageBuilder::BuildThreatArea,
        &CPopupPageBuilder::BuildHelpLink,
        &CPopupPageBuilder::BuildPrompt,
        &CPopupPageBuilder::BuildActionDropdown,
        &CPopupPageBuilder::BuildCheckbox,
        &CPopupPageBuilder::BuildButtons,
        &CPopupPageBuilder::BuildTitleAndBrief,
        &CPopupPageBuilder::BuildDetailsTable,
        &CPopupPageBuilder::BuildCountdown,
    };
    for (const auto section : SECTIONS)
        TraceIfFailed(Guarded([&] { return (this->*section)(); }));
}

HRESULT CPopupPageBuilder::SetProductTypeAttributes()
{
    const DWORD type = GetProductInfo().ProductType();
    RETURN_IF_FAILED(m_body.SetIntProperty("productType", static_cast<int>(type)));
    return type == SUITELAYOUT_KQC ? m_body.SetStringProperty("prodtype", L"KQC") : S_OK;
}

HRESULT CPopupPageBuilder::BuildCaption()
{
    const CStringW caption = m_alert.GetOrDefault(ALERTPROP_CAPTION);
    if (!caption.IsEmpty())
        TraceIfFailed(m_window.SetWindowText(caption));

    // The page draws its own title bar, which does not repeat the banner below it.
    const bool addsNothing = caption.IsEmpty() || caption == m_sThreatArea;
    Ref<IHtmlPageObject> element;
    RETURN_IF_FAILED(m_page.GetElementById(ELEMENT_CAPTION, element));
    return element->SetText(addsNothing ? GetProductInfo().productName : caption);
}

HRESULT CPopupPageBuilder::BuildIcon()
{
    const auto module = m_alert.Get(ALERTPROP_ICONMODULE);
    const auto id = m_alert.Get(ALERTPROP_ICONID);
    if (module && id)
    {
        // What LoadIcon hands out is shared, and not ours to destroy.
        if (const HICON icon = LoadIconW(*module, MAKEINTRESOURCEW(*id)))
            return m_window.SetWindowIcon(icon, HtmlIconSize::Both);
        TraceError(L"Module %p has no icon %u", *module, *id);
    }
    return m_window.SetWindowIconFromResource(IDI_PRODUCT, HtmlIconSize::Both, &m_finder);
}

HRESULT CPopupPageBuilder::BuildWidth()
{
    const auto width = m_alert.Get(ALERTPROP_WIDTH);
    return width ? m_page.CallScript("setStyle", json::array({L"width", Formatted(L"%upx;", *width)})) : S_OK;
}

HRESULT CPopupPageBuilder::BuildThreatArea()
{
    if (IsMessageBox())
        return m_body.SetStringProperty("ui_type", L"messagebox");

    AddImage("hasBackground", ALERTPROP_BGIMAGEMODULE, ALERTPROP_BGIMAGEID);
    AddImage("hasForeground", ALERTPROP_FGIMAGEMODULE, ALERTPROP_FGIMAGEID);

    Ref<IHtmlPageObject> area;
    RETURN_IF_FAILED(m_page.GetElementById(ELEMENT_THREAT_AREA, area));
    RETURN_IF_FAILED(area->SetIntProperty("threat", static_cast<int>(m_alert.GetOrDefault(ALERTPROP_ALERTTYPE))));
    RETURN_IF_FAILED(area->SetText(m_sThreatArea));
    return m_body.SetStringProperty("ui_type", L"alert");
}

// The attribute tells the page that it may ask for the image, which goes by the key of its id.
void CPopupPageBuilder::AddImage(const char* attribute, Property<HMODULE> moduleKey, Property<DWORD> idKey)
{
    const auto module = m_alert.Get(moduleKey);
    const auto id = m_alert.Get(idKey);
    if (module && id && SUCCEEDED(TraceIfFailed(m_dynamicResources.AddModule(*module, *id, idKey.id))))
        TraceIfFailed(m_body.SetBoolProperty(attribute, true));
}

HRESULT CPopupPageBuilder::BuildHelpLink()
{
    if (IsMessageBox())
        return S_OK;

    CStringW text = m_alert.GetOrDefault(ALERTPROP_HELPLINKTEXT);
    if (text.IsEmpty() && m_alert.GetOrDefault(ALERTPROP_HASLINKCALLBACK))
        text = SafeLoadStringById(IDS_POPUP_HELP_LINK);
    return ShowText(ELEMENT_HELP_LINK, text);
}

HRESULT CPopupPageBuilder::BuildTitleAndBrief()
{
    Ref<IHtmlPageObject> titleElement;
    Ref<IHtmlPageObject> briefElement;
    RETURN_IF_FAILED(m_page.GetElementById(ELEMENT_TITLE, titleElement));
    RETURN_IF_FAILED(m_page.GetElementById(ELEMENT_BRIEF, briefElement));

    const Markup title = Markup::FromTrusted(m_alert.GetOrDefault(ALERTPROP_TITLE));
    TraceIfFailed(SetInnerHtml(*titleElement, title));
    if (title.IsEmpty())
        TraceIfFailed(m_body.SetStringProperty("noalerttitle", L"1"));

    const CStringW brief = m_alert.GetOrDefault(ALERTPROP_BRIEFDESCRIPTION);
    if (HasLongWord(brief.View()))
        TraceIfFailed(briefElement->SetStringProperty("long_word", L"1"));
    return AppendHtml(*briefElement, FormatBriefHtml(brief));
}

HRESULT CPopupPageBuilder::BuildDetailsTable()
{
    Ref<IHtmlPageObject> area;
    RETURN_IF_FAILED(m_page.GetElementById(ELEMENT_TABLE_AREA, area));
    return AppendHtml(*area, FormatDetailsHtml(m_alert));
}

HRESULT CPopupPageBuilder::BuildPrompt()
{
    return ShowText(ELEMENT_PROMPT, IsMessageBox() ? CStringW() : m_alert.GetOrDefault(ALERTPROP_PROMPTTEXT));
}

HRESULT CPopupPageBuilder::BuildActionDropdown()
{
    Ref<IHtmlPageObject> dropdown;
    RETURN_IF_FAILED(m_page.GetElementById(ELEMENT_DROPDOWN, dropdown));
    const auto texts = ReadActionTexts(m_alert.Get(ALERTPROP_ACTIONS).Get());
    if (IsMessageBox() || texts.empty())
        return SetShown(*dropdown, false);

    Markup options;
    for (size_t index = 0; index < texts.size(); ++index)
    {
        if (texts[index])
            options += FormatOptionHtml(index, *texts[index]);
    }
    Ref<IHtmlPageObject> list;
    RETURN_IF_FAILED(dropdown->GetListPart(HtmlListPart::Options, list));
    RETURN_IF_FAILED(AppendHtml(*list, options));

    const int preselected = std::min(m_alert.GetOrDefault(ALERTPROP_ACTIONINDEX), static_cast<int>(texts.size()));
    return m_page.CallScript(
        "setAction", json::object({{L"selector", Formatted(L"#%s", ELEMENT_DROPDOWN)}, {L"itemIndex", preselected}}));
}

HRESULT CPopupPageBuilder::BuildCheckbox()
{
    const CStringW label = m_alert.GetOrDefault(ALERTPROP_CHECKBOXLABEL);
    Ref<IHtmlPageObject> box;
    RETURN_IF_FAILED(m_page.GetElementById(ELEMENT_CHECKBOX, box));
    RETURN_IF_FAILED(SetShown(*box, !label.IsEmpty()));
    if (label.IsEmpty())
        return S_OK;

    RETURN_IF_FAILED(m_body.SetBoolProperty("hasCheckbox", true));
    RETURN_IF_FAILED(ShowText(ELEMENT_CHECKBOX_LABEL, label));
    const bool checked = m_alert.GetOrDefault(ALERTPROP_CHECKBOXCHECKED);
    return checked ? box->ChangeState(HTMLSTATE_CHECKED, 0) : box->ChangeState(0, HTMLSTATE_CHECKED);
}

HRESULT CPopupPageBuilder::BuildButtons()
{
    Ref<IHtmlPageObject> area;
    RETURN_IF_FAILED(m_page.GetElementById(ELEMENT_BUTTON_AREA, area));

    const ButtonLayout layout = FindButtonLayout(m_alert.GetOrDefault(ALERTPROP_BUTTONLAYOUT));
    for (const PopupButton& button : layout.buttons)
    {
        const bool isDefault = StoredValue(button.code) == m_alert.GetOrDefault(ALERTPROP_DEFAULTBUTTON);
        RETURN_IF_FAILED(AppendHtml(*area, FormatButtonHtml(button.id, Markup::Load(button.label), isDefault)));

        Ref<IHtmlPageObject> element;
        if (isDefault && SUCCEEDED(TraceIfFailed(area->GetElementById(button.id, element))))
            TraceIfFailed(element->ChangeState(HTMLSTATE_FOCUSED, 0));
    }

    TraceIfFailed(RestrictClosing(layout));
    if (const int linkOption = m_alert.GetOrDefault(ALERTOPT_LINKOPTION); linkOption > 0)
        TraceIfFailed(area->SetBoolProperty("linkOption", linkOption));
    if (layout.buttons.size() > 2)
        TraceIfFailed(m_body.SetBoolProperty("moreThanThree", true));
    return area->SetStringProperty("tabindex", L"-1");
}

// Where closing counts as OK, a plain alert that warns or offers a choice wants the button itself.
HRESULT CPopupPageBuilder::RestrictClosing(const ButtonLayout& layout)
{
    const AlertType type = m_alert.GetOrDefault(ALERTPROP_ALERTTYPE);
    const Ref<cf::IObjectList> actions = m_alert.Get(ALERTPROP_ACTIONS);
    const bool offersChoice =
        (actions && actions->GetCount() > 0) || !m_alert.GetOrDefault(ALERTPROP_CHECKBOXLABEL).IsEmpty();
    const bool wantsButton = type <= AlertType::Critical && (type >= AlertType::Warning || offersChoice);
    return m_window.SetCloseRestricted(layout.closeAnswer == AlertButton::None ||
                                       (layout.closeAnswer == AlertButton::Ok && wantsButton));
}

HRESULT CPopupPageBuilder::BuildCountdown()
{
    const DWORD seconds = m_alert.GetOrDefault(ALERTOPT_COUNTDOWN);
    if (seconds == 0)
        return S_OK;

    TraceIfFailed(m_body.SetIntProperty("timeoutStart", static_cast<int>(seconds)));
    return m_page.CallScript("setupCountdown", json::array({seconds}));
}

HRESULT CPopupPageBuilder::ShowText(const wchar_t* id, const CStringW& text)
{
    Ref<IHtmlPageObject> element;
    RETURN_IF_FAILED(m_page.GetElementById(id, element));
    RETURN_IF_FAILED(element->SetText(text));
    return SetShown(*element, !text.IsEmpty());
}

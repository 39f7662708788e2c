/*
 * Translates the flags of MessageBox into the suite's own alert boxes and shows a few ready-made
 * ones. AlertMessageBox goes through AlertBoxFromStyle, which looks up buttons and type in the two
 * tables below. The other two functions fill in a box themselves and add the product's brand. They
 * run under Guarded, so an exception becomes their failure value instead of reaching the caller.
 */
#include "appcard/services/MessageBoxes.h"

#include "appcard/services/SuiteStrings.h"
#include "module/Markup.h"
#include "module/ProductInfo.h"
#include "module/SuiteObjects.h"
#include "tocsin/Alert.h"
#include "tocsin/ObjectIds.h"

#include <cf/ErrorReport.h>
#include <cf/Guard.h>

namespace
{
constexpr int NO_BOX_SHOWN = -1;

constexpr UINT STYLE_TYPE_MASK = 0xF0000;
constexpr UINT STYLE_TYPE_SHIFT = 16;
// The position in this table is the number held in bits 16 to 19 of a style, so the order must not
// change: 0x30000 gives 3, which is Critical.
constexpr AlertType STYLE_TYPES[] = {
    AlertType::Information,      AlertType::Success,
    AlertType::Warning,          AlertType::Critical,
    AlertType::ThreatResolved,   AlertType::ThreatLow,
    AlertType::ThreatMedium,     AlertType::ThreatHigh,
    AlertType::ProminentSuccess, AlertType::ProminentInformation,
    AlertType::ProminentWarning, AlertType::ProminentCritical,
};

struct StyleButtons
{
    UINT style;
    AlertButtons layout;
    // Where a layout has fewer buttons than the flag counts, the first one is repeated: MB_YESNO
    // with MB_DEFBUTTON3 falls back to Yes.
    AlertButton first, second, third; // the default for MB_DEFBUTTON1, 2 and 3
};

using enum AlertButton;
// MB_OK has to stay first, as AlertBoxFromStyle takes that entry for an unknown button style.
// MB_ABORTRETRYIGNORE shares its layout with MB_CANCELTRYCONTINUE, so its callers get Cancel,
// TryAgain or Continue as the answer.
constexpr StyleButtons STYLE_BUTTONS[] = {
    {MB_OK, AlertButtons::Ok, Ok, Ok, Ok},
    {MB_OKCANCEL, AlertButtons::OkCancel, Ok, Cancel, Ok},
    {MB_ABORTRETRYIGNORE, AlertButtons::CancelTryContinue, Cancel, TryAgain, Continue},
    {MB_CANCELTRYCONTINUE, AlertButtons::CancelTryContinue, Cancel, TryAgain, Continue},
    {MB_YESNOCANCEL, AlertButtons::YesNoCancel, Yes, No, Cancel},
    {MB_YESNO, AlertButtons::YesNo, Yes, No, Yes},
    {MB_RETRYCANCEL, AlertButtons::RetryCancel, Retry, Cancel, Retry},
};
} // namespace

// MB_YESNO | MB_DEFBUTTON2 | 0x20000, for example, gives the YesNo layout with No as the default
// and the type Warning.
AlertBox AlertBoxFromStyle(UINT style)
{
    const auto* match = std::ranges::find(STYLE_BUTTONS, style & MB_TYPEMASK, &StyleButtons::style);
    const StyleButtons& buttons = match != std::end(STYLE_BUTTONS) ? *match : STYLE_BUTTONS[0];
    const UINT type = (style & STYLE_TYPE_MASK) >> STYLE_TYPE_SHIFT;
    const UINT preferred = style & MB_DEFMASK;
    return {
        .type = type < std::size(STYLE_TYPES) ? STYLE_TYPES[type] : AlertType::Information,
        .buttons = buttons.layout,
        .defaultButton = preferred == MB_DEFBUTTON2   ? buttons.second
                         : preferred == MB_DEFBUTTON3 ? buttons.third
                                                      : buttons.first,
        .topmost = (style & MB_TOPMOST) != 0,
    };
}

int AlertMessageBox(HWND owner, const CStringW& message, const CStringW& caption, UINT style)
{
    AlertBox box = AlertBoxFromStyle(style);
    box.owner = owner;
    box.caption = caption;
    box.title = CStringW();
    box.message = message;
    return ShowAlertMessageBox(box);
}

HRESULT ShowBrowserError(HWND owner)
{
    return Guarded(E_FAIL, [&] {
        const ProductInfo product = GetProductInfo();
        const auto heading = LoadSuiteString(IDS_BROWSER_FAILED_HEADING);
        const auto message = LoadSuiteString(IDS_BROWSER_FAILED_MESSAGE);
        // Both texts are needed, so a missing one ends the call before an alert is created.
        RETURN_HR_IF(E_FAIL, !heading || !message);
        // Without a factory or an alert object nothing can draw the box, which the suite is told of.
        REPORT_AND_RETURN_IF_FAILED(cf::GetObjectFactory() ? S_OK : E_POINTER);
        Ref<IAlert> alert;
        RETURN_IF_FAILED(CreateOptionalFrameworkObject(OBJID_Alert, alert));
        // An optional object may be absent although its creation succeeded, so the pointer needs a
        // check of its own.
        REPORT_AND_RETURN_IF_FAILED(alert ? S_OK : E_POINTER);

        return ShowAlertBox(*alert, {
                                        .owner = owner,
                                        .type = AlertType::Warning,
                                        .caption = product.productName,
                                        .banner = heading,
                                        .message = Markup::FromTrusted(*message).Format(product.productName).Html(),
                                        .iconModule = product.brandModule,
                                    });
    });
}

int ShowBrandedMessageBox(const CStringW& caption, const CStringW& message)
{
    return Guarded(NO_BOX_SHOWN, [&] {
        const AlertBox box{.type = AlertType::Critical,
                           .caption = caption,
                           .message = message,
                           .iconModule = GetProductInfo().brandModule,
                           .mayShowPlain = true};
        AlertButton pressed = None;
        // An empty message is not shown at all and answers -1, like a box that failed.
        return !message.IsEmpty() && SUCCEEDED(ShowAlertBox(box, &pressed)) ? static_cast<int>(pressed) : NO_BOX_SHOWN;
    });
}

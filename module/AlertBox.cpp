#include "module/AlertBox.h"

#include "module/SuiteObjects.h"
#include "tocsin/Alert.h"
#include "tocsin/ObjectIds.h"

namespace
{
constexpr std::pair<AlertButton, int> DIALOG_IDS[] = {
    {AlertButton::Cancel, IDCANCEL}, {AlertButton::TryAgain, IDTRYAGAIN}, {AlertButton::Continue, IDCONTINUE},
    {AlertButton::Retry, IDRETRY},   {AlertButton::Yes, IDYES},           {AlertButton::No, IDNO},
};

bool Fill(IAlert& alert, const AlertBox& box)
{
    // The message and the buttons are what a box is for; the rest only dresses it.
    const auto dressed = [&](bool isSet) { return isSet || box.mayShowPlain; };
    return dressed(alert.SetAlertType(box.type)) &&
           dressed(alert.SetThreatAreaHtml(box.banner.value_or(box.caption))) &&
           dressed(alert.SetCaption(box.caption)) && (!box.title || dressed(alert.SetTitle(*box.title))) &&
           alert.SetBriefDescription(box.message) && alert.SetButtons(box.buttons, box.defaultButton) &&
           (!box.iconModule || !box.iconId || dressed(alert.SetIcon(box.iconModule, box.iconId)));
}
} // namespace

HRESULT ShowAlertBox(const AlertBox& box, AlertButton* pressed) noexcept
{
    return Guarded([&] {
        Ref<IAlert> alert;
        RETURN_IF_FAILED(CreateFrameworkObject(OBJID_Alert, alert));
        return ShowAlertBox(*alert, box, pressed);
    });
}

HRESULT ShowAlertBox(IAlert& alert, const AlertBox& box, AlertButton* pressed) noexcept
{
    return Guarded([&] {
        RETURN_HR_IF(E_FAIL, !Fill(alert, box));

        const INT_PTR placement = box.topmost ? ALERTPLACE_TOPMOST : ALERTPLACE_TOP;
        RETURN_HR_IF(E_FAIL, alert.Display(box.owner, placement) == ALERT_NO_ACTION);
        if (pressed)
            *pressed = alert.GetResult();
        return S_OK;
    });
}

int ShowAlertMessageBox(const AlertBox& box) noexcept
{
    AlertButton pressed = AlertButton::None;
    if (FAILED(ShowAlertBox(box, &pressed)))
        return 0;

    for (const auto& [button, dialogId] : DIALOG_IDS)
    {
        if (button == pressed)
            return dialogId;
    }
    return IDOK;
}

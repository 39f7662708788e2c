/*
 * Decides whether a modal card may be shown, by asking the suite's feature for its state and
 * settings, and explains a refusal in a box. The refusal S_FALSE is a success code, so a caller
 * has to compare with S_OK and not merely test for failure.
 */
#include "appcard/CardGate.h"

#include "SafeStringLoader.h"
#include "appcard/services/MessageBoxes.h"
#include "module/AlertBox.h"
#include "module/Markup.h"
#include "module/ProductInfo.h"
#include "module/features/AppCardFeature.h"
#include "strings/CardStrings.h"

#include <cf/Guard.h>

namespace
{
constexpr DWORD GATESTATE_RUNNING = 1;
constexpr Property<bool> GATESETTING_ALLOWED{0};
constexpr Property<bool> GATESETTING_PRODUCTINACTIVE{89};

bool IsSet(CAppCardFeature& gate, Property<bool> setting)
{
    bool value = false;
    // A setting that cannot be read counts as off, so the gate stays closed when in doubt.
    return SUCCEEDED(gate.GetSettingBool(setting, value)) && value;
}

HRESULT ExplainMissingGate()
{
    CStringW caption;
    CStringW message;
    // Both texts are needed before the box is shown. If either is missing, no box appears and
    // PassCardGate answers E_FAIL, not S_FALSE.
    RETURN_HR_IF(E_FAIL, !SafeLoadString(caption, IDS_CARD_GATE_MISSING_CAPTION) ||
                             !SafeLoadString(message, IDS_CARD_GATE_CLOSED));
    ShowBrandedMessageBox(caption, message);
    return S_FALSE;
}

HRESULT ExplainClosedGate(CAppCardFeature& gate)
{
    const Markup message = IsSet(gate, GATESETTING_PRODUCTINACTIVE)
                               ? Markup::Load(IDS_CARD_GATE_NEEDS_PRODUCT).Format(GetProductInfo().productName)
                               : Markup::Load(IDS_CARD_GATE_CLOSED);
    const CStringW caption = SafeLoadStringById(IDS_CARD_ERROR_CAPTION);
    ShowAlertMessageBox({.caption = caption, .title = Markup::FromText(caption).Html(), .message = message.Html()});
    return S_FALSE;
}
} // namespace

HRESULT PassCardGate()
{
    // The feature service does not run in safe mode.
    if (GetSystemMetrics(SM_CLEANBOOT))
        return S_OK;

    CAppCardFeature gate;
    DWORD state = FEATURESTATE_UNAVAILABLE;
    if (FAILED(gate.GetState(state)))
        return ExplainMissingGate();
    // Two conditions must hold: the feature runs, and its setting allows cards. A running feature
    // whose setting is off leads to the box just as a stopped one does.
    return state == GATESTATE_RUNNING && IsSet(gate, GATESETTING_ALLOWED) ? S_OK : ExplainClosedGate(gate);
}

/*
 * Gives the cards' message boxes their common form: the text comes as markup, the caption as plain
 * text and the heading as a resource id, and the other boxes here are built on ShowCardMessageBox.
 */
#include "appcard/CardMessageBox.h"

#include "SafeStringLoader.h"
#include "appcard/services/Vaultix.h"
#include "module/AlertBox.h"
#include "module/Vaultix.h"
#include "strings/CardStrings.h"

int ShowCardMessageBox(HWND owner, const Markup& text, const CStringW& caption, UINT headingId)
{
    return ShowAlertMessageBox(
        {.owner = owner, .caption = caption, .title = Markup::Load(headingId).Html(), .message = text.Html()});
}

void ShowCardFailureBox(const Markup& text)
{
    ShowCardMessageBox(nullptr, text, SafeLoadStringById(IDS_CARD_ERROR_CAPTION), IDS_CARD_ERROR_HEADING);
}

void ShowNotAdminBox(const CStringW& caption)
{
    ShowCardMessageBox(nullptr, Markup::Load(IDS_CARD_NOT_ADMIN), caption, IDS_CARD_NOT_ADMIN_HEADING);
}

bool ConfirmMonitoringSwitch(HWND owner, const CStringW& caption)
{
    // This box only informs and does not end the method. The answer comes from ShowVaultixIfNeeded
    // below, whether or not the box was shown.
    if (!IsVaultixAvailable())
        ShowNotAdminBox(caption);

    VaultixState state = VaultixState::NotAsked;
    return ShowVaultixIfNeeded(state, owner);
}

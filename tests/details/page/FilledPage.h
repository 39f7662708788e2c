#pragma once

#include "tests/support/PageWindow.h"
#include "tests/support/UiThread.h"

#include "tocsin/CardProperties.h"

#include <crv/HtmlDialog.h>

class CPageOnlyDocument;

// The card page in the real engine, filled by the real builder. No card stands behind it: it only notes the ids of
// the elements that the user works.
class CFilledPage : public CPageWindow
{
public:
    // With `withDetails`, the reputation service's answer about the data's file is rendered too.
    explicit CFilledPage(const CProperties& data, bool withDetails = false);
    ~CFilledPage();

    [[nodiscard]] bool WaitForEvent(CardElement element) const;

    // The labels of the footer's visible buttons, the main button marked with an asterisk.
    std::vector<std::string> Buttons() const;

    static std::string Selector(CardElement element)
    {
        return "#element_" + std::to_string(static_cast<DWORD>(element));
    }

private:
    Ref<CPageOnlyDocument> m_spDocument;
    Ref<IHtmlDialog> m_spDialog;
    CUiThread m_ui;
};

#pragma once

#include "appcard/AppCardBaseDocument.h"

// The card for content that no other card shows. It shows its data as they are, and looks nothing up.
class CUnknownDocument final : public CAppCardBaseDocument
{
public:
    CUnknownDocument() = default;

private:
    void BuildCallbackMap() override;
    HRESULT OnDocumentReady() override;
    HRESULT FillFromAlert() override;
};

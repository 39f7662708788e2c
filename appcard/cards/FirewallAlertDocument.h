#pragma once

#include "appcard/cards/StandardCardDocument.h"

// The card about a connection or another activity of a program that the firewall has stopped or asks about.
class CFirewallAlertDocument final : public CUrgentCardDocument
{
public:
    CFirewallAlertDocument() : CUrgentCardDocument(CardSlot::Firewall) {}

private:
    HRESULT FillFromAlert() override;
    HRESULT AfterFill() override;
    bool ReportsFailedFill() const noexcept override { return false; }

    HRESULT FillReputation();
    void FillEvent() const;
    HRESULT ShowHeader() const;
    void ShowDefaultAnswer() const;

    bool m_bReputationFlag = false;
};

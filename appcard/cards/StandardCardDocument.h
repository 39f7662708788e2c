#pragma once

#include "appcard/AppCardBaseDocument.h"

// The start-up of the cards that alert the user to a file: downloads, detections, quarantine and the firewall.
// They fill their page as soon as it has loaded, and show it also when the file could not be looked up.
class CStandardCardDocument : public CAppCardBaseDocument
{
protected:
    using CAppCardBaseDocument::CAppCardBaseDocument;

    // Starts the lineage job and asks for the file's details.
    HRESULT AfterFill() override;

    // Whether a fill that fails is sent as an error report as well as traced.
    virtual bool ReportsFailedFill() const noexcept { return true; }

    // The result that the card data hold, or else a new one, which they hold from then on. Null when the file
    // cannot be looked up.
    Ref<IReputationResult> AttachReputation() const;

private:
    HRESULT OnDocumentReady() final;
};

// A card for whose answer a program is waiting, and which therefore takes the foreground.
class CUrgentCardDocument : public CStandardCardDocument
{
protected:
    using CStandardCardDocument::CStandardCardDocument;

private:
    HRESULT OnAppCardInit() final;
};

#pragma once

#include "PageRecords.h"
#include "SectionLists.h"

// Each fills one layout of the page through "composeUI", and answers what the page answered.

// File details and file origin.
HRESULT ComposeFileOriginAlert(const CardContent& card, const ContentRecord& content, const CCardPage& page);

// A download.
HRESULT ComposeReputationAlert(const CardContent& card, const CCardPage& page);
HRESULT ComposeRemediationActions(const CardContent& card, const CCardPage& page);
HRESULT ComposeGenericAlert(const CardContent& card, const CCardPage& page);

// Quarantine options.
HRESULT ComposeSimpleAlert(const CardContent& card, const CCardPage& page);
HRESULT ComposeFirewallAlert(const CardContent& card, const CCardPage& page);

// These two end every fill.
void SetAppCardVariables(const CardContent& card, const CCardPage& page);
HRESULT ComposeDetailsFooter(const CardContent& card, const CCardPage& page);

// The fields by which every layout but the firewall's names its file.
CPageFields FileFields(const PageLayout& layout, const FileRecord& file);
void AddRatingFields(CPageFields& fields, const RatingsRecord& ratings);

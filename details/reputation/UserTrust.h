#pragma once

#include <pxw/Reputation.h>

// Hands the user's rating of the card's file to the service. When the service fails, a message box says so;
// when it only declines, the answer is E_ABORT and telling the user is the caller's.
HRESULT SubmitUserTrustRating(DWORD level, IReputation* service, const CProperties& card);

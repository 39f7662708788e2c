#pragma once

#include <pxw/Reputation.h>

// The user's ratings live in the settings store, each under the digest of its file, so that trust
// follows the bytes and not the path.
namespace pxw
{
// 0 for a file that the user has not rated.
DWORD ReadUserRating(const Digest32& file);

// Answers one request of IReputation::SubmitUserRatings in its RATINGKEY_ACCEPTED.
HRESULT SubmitUserRating(const CProperties& request);
} // namespace pxw

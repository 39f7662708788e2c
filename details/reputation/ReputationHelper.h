#pragma once

#include <pxw/Reputation.h>

// Names the card's file to the service and asks about it. A card that has only a digest learns its path, and one
// that has only a path learns its digest; when that last step fails, `result` is valid all the same.
HRESULT GetReputation(const CProperties& card, IReputation* service, Ref<IReputationResult>& result,
                      QueryKind kind = QueryKind::Reputation);

// The result that an earlier query left in the card data, or null.
Ref<IReputationResult> GetReputationResultProperty(const CProperties& card);

// A fact that is not known leaves its property as it is. Texts are stored as plain text, never as markup.
HRESULT CopyReputationFacts(const CProperties& card, IReputationResult* result);

// Where the file came from, URL-decoded.
std::optional<CStringW> ReadLocation(IReputationResult& result);

// Once per collection, after a query with lineage on that service.
HRESULT ReadLineageFacts(const CProperties& facts, IReputation* service);

// Nothing for a missing buffer or one of another size.
std::optional<Digest32> CopyDigest32(cf::IBufferValue* buffer);
std::optional<Digest16> CopyDigest16(cf::IBufferValue* buffer);

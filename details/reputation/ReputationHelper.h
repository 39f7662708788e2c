#pragma once

#include <pxw/Reputation.h>

// Names the card's file to the service and asks about it. A card that has only a digest learns its path, and one
// that has only a path learns its digest; when that last step fails, `result` is valid all the same.
HRESULT GetReputation(const CProperties& card, IReputation* service, Ref<IReputationResult>& result,
                      QueryKind kind = QueryKind::Reputation);

// Asks about the file that the service knows already. Success always comes with a result.
HRESULT QueryReputation(IReputation& service, Ref<IReputationResult>& result, QueryKind kind);

// The result that an earlier query left in the card data, or null.
Ref<IReputationResult> GetReputationResultProperty(const CProperties& card);

// A fact that is not known leaves its property as it is. Texts are stored as plain text, never as markup.
HRESULT CopyReputationFacts(const CProperties& card, IReputationResult* result);

// Where the file came from: URL-decoded, or as it stands when it cannot be.
std::optional<CStringW> ReadLocation(IReputationResult& result);

// Once per collection, after a query with lineage on that service.
HRESULT ReadLineageFacts(const CProperties& facts, IReputation* service);

// Nothing for a missing buffer or one of another size.
std::optional<Digest32> CopyDigest32(cf::IBufferValue* buffer);
std::optional<Digest16> CopyDigest16(cf::IBufferValue* buffer);

// A fact in the type of the property that takes it. Ratings and flags travel as 32 bits.
template <class T>
std::optional<T> ReadFact(IReputationResult& result, Fact fact)
{
    if constexpr (std::is_same_v<T, CStringW>)
        return ReadText(result, fact);
    else if constexpr (std::is_same_v<T, uint64_t>)
        return ReadQword(result, fact);
    else if (const auto value = ReadDword(result, fact))
        return static_cast<T>(*value);
    else
        return std::nullopt;
}

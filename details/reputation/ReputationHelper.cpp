/*
 * Names a card's file to the reputation service and fetches the result. GetReputation goes by
 * digest if CARDPROP_USEDIGEST is set and by path otherwise, first looking up a missing path
 * through the digest. The path route writes what it learns, path or digest, back into the card.
 * Both routes end in QueryReputation, which callers also use alone once the service knows the
 * file.
 */
#include "details/reputation/ReputationHelper.h"

#include "details/reputation/Plugin.h"
#include "module/FrameworkResults.h"
#include "module/TextUtilities.h"
#include "tocsin/CardProperties.h"

#include <cf/ErrorReport.h>

namespace
{
template <class Digest>
std::optional<Digest> CopyDigest(cf::IBufferValue* buffer)
{
    Digest digest;
    // The size has to match exactly, since the bytes go into an array of fixed size: a buffer of
    // 16 bytes gives no Digest32.
    if (!buffer || buffer->GetSize() != digest.size())
        return std::nullopt;
    std::ranges::copy(buffer->View(), digest.begin());
    return digest;
}

// A card without any digest gives the service sixteen zeros.
HRESULT IdentifyByDigest(const CProperties& card, IReputation& service)
{
    // The longer digest wins. One of the wrong size counts as missing, and the shorter one is
    // tried.
    if (const auto digest = CopyDigest32(card.Get(CARDPROP_FILEHASH32).Get()))
        return service.SetFileDigest32(*digest);

    const auto buffer = card.Get(CARDPROP_FILEHASH16);
    const auto digest = buffer ? CopyDigest16(buffer.Get()) : Digest16{};
    // Reached without a digest only if there is a buffer of the wrong size, say 20 bytes; a
    // missing buffer has passed already.
    RETURN_HR_IF(E_FAIL, !digest);
    return service.SetFileDigest16(*digest);
}

HRESULT QueryByDigest(const CProperties& card, IReputation& service, Ref<IReputationResult>& result, QueryKind kind)
{
    RETURN_IF_FAILED(IdentifyByDigest(card, service));
    if (const auto path = card.Get(CARDPROP_FILEPATH))
        RETURN_IF_FAILED(service.SetFilePath(PathKind::File, *path));
    return QueryReputation(service, result, kind);
}

// On a service object of its own, so that the caller's comes to know the file by its path alone.
HRESULT LookUpPath(const CProperties& card)
{
    Ref<IReputation> lookup;
    RETURN_IF_FAILED_EXPECTED(MapFrameworkResult(CreatePxwObject(lookup)));
    RETURN_HR_IF(E_FAIL, FAILED(IdentifyByDigest(card, *lookup)));

    Ref<IReputationResult> result;
    Ref<cf::IValueObject> path;
    RETURN_IF_FAILED_EXPECTED(QueryReputation(*lookup, result, QueryKind::Reputation));
    RETURN_IF_FAILED(result->GetText(Fact::Path, &path));
    card.Set(CARDPROP_FILEPATH, path->GetText());
    return S_OK;
}

// Takes no kind and asks for plain reputation, so a caller of GetReputation that wants lineage on
// this route has to query once more.
HRESULT QueryByPath(const CProperties& card, IReputation& service, Ref<IReputationResult>& result)
{
    REPORT_AND_RETURN_IF_FAILED(service.SetFilePath(PathKind::File, card.GetOrDefault(CARDPROP_FILEPATH)));
    return QueryReputation(service, result, QueryKind::Reputation);
}

HRESULT StoreDigest(const CProperties& card, IReputationResult& result)
{
    Ref<cf::IObject> digest;
    RETURN_IF_FAILED(result.GetObject(Fact::Sha256, &digest));
    card.Set(CARDPROP_FILEHASH32, digest.As<cf::IBufferValue>());
    return S_OK;
}
} // namespace

HRESULT GetReputation(const CProperties& card, IReputation* service, Ref<IReputationResult>& result, QueryKind kind)
{
    // Cleared first, so that a failure before the query does not leave an earlier result with the
    // caller.
    result.Reset();
    RETURN_HR_IF(E_POINTER, !service);
    return Guarded([&] {
        if (card.GetOrDefault(CARDPROP_USEDIGEST))
            return QueryByDigest(card, *service, result, kind);

        // Read before LookUpPath, which stores a path in the card; afterwards the two cases could
        // not be told apart.
        const bool hasPath = card.Get(CARDPROP_FILEPATH).has_value();
        if (!hasPath)
            RETURN_IF_FAILED_EXPECTED(LookUpPath(card));
        RETURN_IF_FAILED_EXPECTED(QueryByPath(card, *service, result));

        // A card that was looked up by its 32-byte digest needs no new one. One with only 16 bytes
        // gets the longer digest here, and one that came with a path has its digest replaced.
        const bool wasFoundByDigest32 = !hasPath && CopyDigest32(card.Get(CARDPROP_FILEHASH32).Get());
        return wasFoundByDigest32 ? S_OK : StoreDigest(card, *result);
    });
}

HRESULT QueryReputation(IReputation& service, Ref<IReputationResult>& result, QueryKind kind)
{
    RETURN_IF_FAILED(service.Query(&result, kind));
    // Query can succeed and still give no result; as a failure, this spares callers a null check
    // of their own.
    RETURN_HR_IF(E_FAIL, !result);
    return S_OK;
}

Ref<IReputationResult> GetReputationResultProperty(const CProperties& card)
{
    return card.Get(CARDPROP_PXWFILEOBJECT);
}

std::optional<CStringW> ReadLocation(IReputationResult& result)
{
    auto location = ReadText(result, Fact::Location);
    if (location)
        DecodeUrlText(*location, *location);
    return location;
}

std::optional<Digest32> CopyDigest32(cf::IBufferValue* buffer)
{
    return CopyDigest<Digest32>(buffer);
}

std::optional<Digest16> CopyDigest16(cf::IBufferValue* buffer)
{
    return CopyDigest<Digest16>(buffer);
}

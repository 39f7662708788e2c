/*
 * Sends the user's rating of a card's file to the service as a list with a single request.
 * RatingRequest names the file to the service and builds the request, and SubmitUserTrustRating
 * submits it and then reads the verdict from that same request.
 */
#include "details/reputation/UserTrust.h"

#include "SafeStringLoader.h"
#include "details/reputation/ReputationHelper.h"
#include "module/AlertBox.h"
#include "strings/CardStrings.h"
#include "tocsin/CardProperties.h"

#include <cf/Guard.h>

namespace
{
CProperties RatingRequest(DWORD level, IReputation& service, const CProperties& card, const CStringW& path)
{
    const auto request = CProperties::Create();
    const auto buffer = card.Get(CARDPROP_FILEHASH32);
    // The digest is added only if it has 32 bytes; the path always goes in. Trouble in naming the
    // file to the service is traced and does not stop the request.
    if (const auto digest = CopyDigest32(buffer.Get()))
    {
        TraceIfFailed(service.SetFileDigest32(*digest));
        request.Set(RATINGKEY_DIGEST32, buffer);
    }

    TraceIfFailed(service.SetFilePath(PathKind::File, path));
    request.Set(RATINGKEY_PATH, cf::CreateStringValue(path));
    request.Set(RATINGKEY_LEVEL, level);
    return request;
}

void ShowFailureBox()
{
    ShowAlertMessageBox({
        .caption = SafeLoadStringById(IDS_CARD_ERROR_CAPTION),
        .title = SafeLoadStringById(IDS_CARD_ERROR_HEADING),
        .message = SafeLoadStringById(IDS_CARD_SERVICE_FAILED),
    });
}
} // namespace

HRESULT SubmitUserTrustRating(DWORD level, IReputation* service, const CProperties& card)
{
    RETURN_HR_IF(E_POINTER, !card || !service);
    return Guarded([&] {
        const auto path = card.Get(CARDPROP_FILEPATH);
        RETURN_HR_IF(E_INVALIDARG, !path);

        const CProperties request = RatingRequest(level, *service, card, *path);
        const Ref<cf::IObjectList> requests = cf::CreateObjectList();
        RETURN_HR_IF(E_OUTOFMEMORY, !requests->Append(request.Collection()));

        const HRESULT result = TraceIfFailed(service->SubmitUserRatings(requests.Get()));
        if (FAILED(result))
            ShowFailureBox();
        // The flag is read after the call and matters only on success: a failure is returned
        // unchanged, and a success without the flag becomes E_ABORT.
        return FAILED(result) || request.GetOrDefault(RATINGKEY_ACCEPTED) ? result : E_ABORT;
    });
}

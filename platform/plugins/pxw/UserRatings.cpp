#include "UserRatings.h"

#include "DataFile.h"

#include <cf/Settings.h>
#include <cf/Text.h>

namespace pxw
{
namespace
{
constexpr const wchar_t* RATINGS_KEY = L"PXW\\UserRatings";

HRESULT WriteUserRating(const Digest32& file, DWORD rating)
{
    Ref<cf::ISettingsManager> settings;
    Ref<cf::ISettingsKey> key;
    RETURN_IF_FAILED(cf::CreateObject(cf::OBJID_SettingsManager, settings));
    RETURN_IF_FAILED(settings->CreateKey(RATINGS_KEY, &key));
    RETURN_IF_FAILED(key->SetDword(FromUtf8(ToHex(file)), rating));
    return TraceIfFailed(settings->SaveKey(key.Get()));
}

FileIdentity RatedFile(const CProperties& request)
{
    FileIdentity identity;
    if (const auto digest = request.Get(RATINGKEY_DIGEST32); digest && digest->GetSize() == sizeof(Digest32))
        std::ranges::copy(digest->View(), identity.sha256.emplace().begin());
    if (const auto path = request.Get(RATINGKEY_PATH))
        identity.path = path->GetText();
    return identity;
}
} // namespace

DWORD ReadUserRating(const Digest32& file)
{
    Ref<cf::ISettingsManager> settings;
    Ref<cf::ISettingsKey> key;
    if (FAILED(TraceIfFailed(cf::CreateObject(cf::OBJID_SettingsManager, settings))) ||
        FAILED(settings->OpenKey(RATINGS_KEY, &key)))
        return 0;
    return cf::ReadDword(*key, FromUtf8(ToHex(file))).value_or(0);
}

HRESULT SubmitUserRating(const CProperties& request)
{
    const auto level = request.Get(RATINGKEY_LEVEL);
    RETURN_HR_IF(E_INVALIDARG, !level);

    KnownFile file;
    RETURN_IF_FAILED(LookUpFile(RatedFile(request), file));

    const bool trusts = *level == RATINGLEVEL_TRUST;
    const bool accepted = file.identity.sha256 && (!trusts || file.record.value("acceptsUserTrust", true));
    if (accepted)
        RETURN_IF_FAILED(WriteUserRating(*file.identity.sha256, trusts ? USERRATING_TRUSTED : 0));
    request.Set(RATINGKEY_ACCEPTED, accepted);
    return S_OK;
}
} // namespace pxw

#include "Commands.h"

#include <cf/Paths.h>
#include <cf/Text.h>

#include <nlohmann/json.hpp>

namespace cf::features
{
namespace
{
constexpr DWORD COMMAND_SHOW_HISTORY = 2;
constexpr const wchar_t* COMMAND_FILE = L"%DATADIR%\\feature-commands.jsonl";

// {"downloads.example": {"rating": 1, "report": "https://ratings.example/downloads.example"}}
constexpr const wchar_t* RATING_FILE = L"%DATADIR%\\url-ratings.json";

// A "://" after the first slash, question mark or hash belongs to the path or the query, not to the scheme.
std::string HostOf(const CStringW& address)
{
    constexpr const wchar_t* AUTHORITY_ENDS = L"/\\?#";
    const int scheme = address.Find(L"://");
    const auto path = static_cast<int>(wcscspn(address.GetString(), AUTHORITY_ENDS));
    int position = scheme < 0 || scheme > path ? 0 : scheme + 3;
    const CStringW authority = address.Tokenize(AUTHORITY_ENDS, position);

    position = authority.ReverseFind(L'@') + 1;
    return ToUtf8(authority.Tokenize(L":", position).MakeLower());
}

HRESULT RateAddress(const CStringW& address, const CProperties& result)
{
    std::string text;
    if (FAILED(ReadWholeFile(ExpandPathVariable(RATING_FILE).value_or(L""), text)))
        text = "{}";

    const auto sites = nlohmann::json::parse(text, nullptr, false);
    RETURN_HR_IF(Win32Result(ERROR_FILE_CORRUPT), !sites.is_object());

    const auto site = sites.value(HostOf(address), nlohmann::json::object());
    result.Set(URLRATING_RATING, site.value("rating", UrlRating::Untested));
    result.Set(URLRATING_REPORT, CreateStringValue(FromUtf8(site.value("report", ToUtf8(address)))));
    return S_OK;
}
} // namespace

HRESULT AnswerRequest(const FeatureName& feature, const CProperties& arguments, CProperties& result)
{
    RETURN_HR_IF(E_NOTIMPL, feature.id != FEATURE_UrlRating);
    const auto address = arguments.Get(URLRATING_ADDRESS);
    RETURN_HR_IF(E_INVALIDARG, !address);

    const auto rating = CProperties::Create();
    RETURN_IF_FAILED(RateAddress(address->GetText(), rating));
    result = rating;
    return S_OK;
}

bool CCommandTarget::Offers(DWORD command) const noexcept
{
    return m_feature.id == FEATURE_NotificationConfig && command == COMMAND_SHOW_HISTORY;
}

HRESULT CCommandTarget::IsCommandAvailable(DWORD command, bool* out)
{
    RETURN_HR_IF(E_POINTER, !out);
    *out = Offers(command);
    return S_OK;
}

HRESULT CCommandTarget::ExecuteCommand(DWORD command, IKeyValueCollection*, IObject** result)
{
    return Guarded([&] {
        if (result)
            *result = nullptr;
        RETURN_HR_IF(E_NOTIMPL, !Offers(command));

        const nlohmann::ordered_json line{{"feature", ToUtf8(m_feature.name)}, {"command", command}};
        return AppendLine(ExpandPathVariable(COMMAND_FILE).value_or(L""), line.dump());
    });
}
} // namespace cf::features

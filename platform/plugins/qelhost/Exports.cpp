#include <cf/ObjectTable.h>
#include <cf/Paths.h>
#include <cf/Text.h>
#include <qelhost/HelpService.h>

#include <shellapi.h>
#include <shlwapi.h>

#include <algorithm>

namespace
{
constexpr const wchar_t* HELP_PAGE = L"help.html";
constexpr int MAX_ADDRESS_LENGTH = 2083;

// The shell drops the fragment of a file's address, so a page of one line leads on to the topic.
constexpr const wchar_t* SIGNPOST_FILE = L"%DATADIR%\\help-topic.html";
constexpr const wchar_t* SIGNPOST =
    LR"(<!doctype html><meta charset="utf-8"><meta http-equiv="refresh" content="0; url=%s#%s">)";

HRESULT Open(const wchar_t* target)
{
    SHELLEXECUTEINFOW request{.cbSize = sizeof(request),
                              .fMask = SEE_MASK_FLAG_NO_UI | SEE_MASK_NOASYNC,
                              .lpVerb = L"open",
                              .lpFile = target,
                              .nShow = SW_SHOWNORMAL};
    RETURN_LAST_ERROR_IF(!ShellExecuteExW(&request));
    return S_OK;
}

HRESULT ShowTopic(const CStringW& topic)
{
    const auto page = cf::FindLocalizedFile(cf::ExpandPathVariable(L"%MUIDIR%").value_or(L""), HELP_PAGE);
    const auto signpost = cf::ExpandPathVariable(SIGNPOST_FILE);
    RETURN_HR_IF(HR_FILE_NOT_FOUND, !page || !signpost);

    std::string html;
    RETURN_IF_FAILED(cf::ReadWholeFile(page->path, html));
    RETURN_HR_IF(HR_NOT_FOUND,
                 topic.Find(L'"') >= 0 || html.find(ToUtf8(L"id=\"" + topic + L"\"")) == std::string::npos);

    wchar_t address[MAX_ADDRESS_LENGTH + 1];
    DWORD length = std::size(address);
    RETURN_IF_FAILED(UrlCreateFromPathW(page->path, address, &length, 0));
    RETURN_IF_FAILED(cf::ReplaceWholeFile(*signpost, ToUtf8(Formatted(SIGNPOST, +address, topic))));
    return Open(*signpost);
}

// A browser receives its address on a command line, where a blank or a quotation mark would begin another argument.
HRESULT OpenWebAddress(CStringW address)
{
    const auto begins = [&](const CStringW& scheme) {
        return address.Left(scheme.GetLength()).CompareNoCase(scheme) == 0;
    };
    RETURN_HR_IF(E_INVALIDARG, !begins(L"http://") && !begins(L"https://"));
    RETURN_HR_IF(E_INVALIDARG, std::ranges::any_of(address.View(), [](wchar_t character) { return character < L' '; }));

    address.Replace(L" ", L"%20");
    address.Replace(L"\"", L"%22");
    address.Replace(L"\\", L"%5C");
    RETURN_HR_IF(E_INVALIDARG, address.GetLength() > MAX_ADDRESS_LENGTH);
    return Open(address);
}

class CHelpService final : public CCountedObject<IHelpService>
{
public:
    HRESULT ShowHelpTopic(cf::IValueObject* topic) override
    {
        RETURN_HR_IF(E_POINTER, !topic);
        return Guarded([&] { return ShowTopic(topic->GetText()); });
    }

    HRESULT OpenUrl(const wchar_t* address, DWORD) override
    {
        return Guarded([&] { return OpenWebAddress(address); });
    }
};

constexpr ObjectEntry OBJECTS[] = {
    {IHelpService::ID, CreateCountedObject<CHelpService>},
};
} // namespace

EXPORT_OBJECT_TABLE(OBJECTS)

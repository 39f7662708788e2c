/*
 * Shows help by one of two routes. When the online services are enabled, the topic goes to the
 * help service; otherwise a localized PDF is opened, without regard to the topic. Either route
 * reports through its HRESULT, and LaunchHelp alone turns a failure into a message box.
 */
#include "appcard/services/HelpLauncher.h"

#include "appcard/services/JobManager.h"
#include "appcard/services/LocateFileThread.h"
#include "appcard/services/MessageBoxes.h"
#include "appcard/services/SuiteStrings.h"
#include "module/SuiteObjects.h"

#include <cf/Paths.h>
#include <qelhost/HelpService.h>

#include <shellapi.h>

namespace
{
constexpr SuiteLibrary LIBRARY_HELP{SuiteFolder::Install, HELP_SERVICE_FILE};

// A suite without the service has nothing to complain of: that is no failure for the user to see.
HRESULT ShowTopic(const wchar_t* topic)
{
    Ref<IHelpService> service;
    // S_FALSE is a success code, so LaunchHelp shows no message for it.
    RETURN_HR_IF_EXPECTED(S_FALSE, FAILED(TraceIfFailed(CreateSuiteObject(LIBRARY_HELP, IHelpService::ID, service))));
    return service->ShowHelpTopic(cf::CreateStringValue(topic).Get());
}

HRESULT OpenHelpPdf()
{
    const auto folder = cf::ExpandPathVariable(L"%BRANDINGDIR%");
    RETURN_HR_IF(E_FAIL, !folder);
    const auto document = cf::FindLocalizedFile(*folder, L"Help.pdf");
    RETURN_HR_IF(HR_FILE_NOT_FOUND, !document);

    SHELLEXECUTEINFOW request{.cbSize = sizeof(request),
                              .fMask = SEE_MASK_FLAG_NO_UI,
                              .hwnd = GetDesktopWindow(),
                              .lpVerb = L"open",
                              .lpFile = document->path,
                              .nShow = SW_SHOWNORMAL};
    if (ShellExecuteExW(&request))
        return S_OK;
    // Only a missing PDF reader leads on to the next line, where the user is at least shown the
    // file in its folder. Other errors are returned.
    RETURN_LAST_ERROR_IF(GetLastError() != ERROR_NO_ASSOCIATION);
    // ShowInFolder answers with a failure or with nothing, so a value here means that it failed.
    return ShowInFolder(document->path) ? E_FAIL : S_OK;
}

void ShowMessage(UINT messageId, HWND owner)
{
    const auto message = LoadSuiteString(messageId);
    const auto caption = LoadSuiteString(IDS_HELP_FAILED_CAPTION);
    if (message && caption)
        AlertMessageBox(owner, *message, *caption, MB_ICONERROR);
}
} // namespace

void CrvHelpLauncher::LaunchHelp(const wchar_t* topic, HWND owner)
{
    if (!topic)
        return TraceError(L"Help was asked for without a topic");

    Guarded([&] {
        // Asked once and kept, so that the message matches the route that was taken.
        const bool useService = AreOnlineServicesEnabled();
        if (FAILED(TraceIfFailed(useService ? ShowTopic(topic) : OpenHelpPdf())))
            ShowMessage(useService ? IDS_HELP_SERVICE_FAILED : IDS_HELP_DOCUMENT_FAILED, owner);
    });
}

bool OpenUrlWithLauncher(const wchar_t* address)
{
    Ref<IHelpService> service;
    return SUCCEEDED(CreateFrameworkObject(IHelpService::ID, service)) &&
           SUCCEEDED(TraceIfFailed(service->OpenUrl(address, OPENURL_DEFAULT_FLAGS)));
}

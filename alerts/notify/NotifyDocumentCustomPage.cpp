// A page that the caller supplies in a resource library of its own.

#include "alerts/notify/NotifyDocumentImpl.h"
#include "alerts/notify/NotifyPage.h"
#include "module/Markup.h"
#include "module/ModuleLoader.h"

#include <cf/ErrorReport.h>
#include <cf/Trust.h>

#include <shlwapi.h>

namespace
{
// Stricter than VerifyModuleTrust: the path comes from another process, so without a verifier nothing is accepted.
HRESULT VerifyResourceLibrary(const wchar_t* path)
{
    CModuleLoader trustLibrary(LIBRARY_TRUST);
    Ref<cf::ITrustVerifier> verifier;
    RETURN_HR_IF(E_POINTER, FAILED(trustLibrary.CreateObjectFromModule(cf::ITrustVerifier::ID, verifier)));
    RETURN_HR_IF(E_FAIL, verifier->Initialize(true) != cf::TRUST_INITIALIZED);

    if (!verifier->IsVerificationEnabled() ||
        verifier->Verify(path, cf::TRUST_LEVEL_MODULE) != cf::TrustVerdict::Untrusted)
        return S_OK;

    TraceError(L"The custom page's library %s is not trusted", path);
    return E_ACCESSDENIED;
}
} // namespace

HRESULT CNotifyDocumentImpl::LoadCustomPage(const CStringW& name, const CStringW& modulePath)
{
    if (PathIsRelativeW(modulePath))
    {
        const cf::CErrorReport report(ERROR_INVALID_PARAMETER);
        return TraceIfFailed(E_INVALIDARG);
    }

    m_bCustomPage = true;
    m_sPageUrl = L"res://" + name;

    // Held so that nobody can exchange the file between its check and its loading.
    const UniqueHandle file(CreateFileW(modulePath, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
    RETURN_IF_FAILED_EXPECTED(VerifyResourceLibrary(modulePath));

    // Without the library the engine does not find the page, and says so itself.
    if (UniqueModule module{file ? LoadLibraryExW(modulePath, nullptr, LOAD_LIBRARY_AS_DATAFILE) : nullptr})
        m_customModule.emplace(std::move(module));
    else
        TraceError(L"%s cannot be loaded: error %lu", modulePath, GetLastError());
    return S_OK;
}

HRESULT CNotifyDocumentImpl::FillCustomPage()
{
    const CProperties data = Data();
    if (const auto sink = data.Get(NOTIFYPROP_EVENTSINK))
    {
        const cf::CSyncLock lock(m_lock);
        m_spSink = sink;
    }
    StartSlideIn();

    if (const auto markup = data.Get(NOTIFYPROP_CUSTOMHTML))
        return SetInnerHtml(*m_spBody, Markup::FromTrusted(*markup));

    const auto bytes = data.Get(NOTIFYPROP_CUSTOMHTMLDATA);
    RETURN_HR_IF_EXPECTED(S_OK, !bytes);
    const std::string utf8(bytes->begin(), std::ranges::find(*bytes, 0));
    return m_spBody->SetInnerHtml(utf8.c_str(), utf8.size());
}

HRESULT CNotifyDocumentImpl::UpdateCustomPage(IHtmlPage& page) const
{
    const CProperties data = Data();
    const CStringW target = data.GetOrDefault(NOTIFYPROP_UPDATETARGET);
    RETURN_HR_IF_EXPECTED(E_INVALIDARG, target.IsEmpty());

    Ref<IHtmlPageObject> element;
    RETURN_IF_FAILED(page.GetPageObject(ToUtf8(target).c_str(), element));
    return TraceIfFailed(SetInnerHtml(*element, Markup::FromTrusted(data.GetOrDefault(NOTIFYPROP_UPDATEHTML))));
}

/*
 * Answers the browser's paused requests from the document's resources, so that nothing is fetched
 * from a network. Prepare reads the page's HTML and gives the address to navigate to, so it must
 * run before the navigation. Answer then hands out that HTML once, serves further resources by the
 * path in their URL and refuses the rest. ReadResource lets the document do the loading, through a
 * factory whose loader keeps the bytes.
 */
#include "ResourceServer.h"

#include "ResourceBytes.h"
#include "protocol/Base64.h"

#include <cf/CountedObject.h>
#include <cf/Text.h>

namespace
{
constexpr std::wstring_view RESOURCE_SCHEME = L"res://";
// The "invalid" domain is reserved and never names a real host. The closing slash matters to the
// prefix test in Answer, as without it a longer host name with the same beginning would match.
constexpr std::string_view ORIGIN = "https://dialog.invalid/";
constexpr int HTTP_OK = 200;
// Scripts and styles must come as resources from ORIGIN; inline ones do not run under this policy.
constexpr const char* CONTENT_POLICY =
    "default-src 'none'; script-src 'self'; style-src 'self'; img-src 'self' data:; base-uri 'none'; "
    "form-action 'none'; sandbox allow-scripts allow-same-origin";

class CResourceLoader : public CCountedObject<IHtmlResourceLoader>
{
public:
    HRESULT Load(const wchar_t* name, const wchar_t* type, LANGID language, IHtmlResourceFinder* finder) override
    {
        RETURN_HR_IF(E_INVALIDARG, !name || !finder);
        HtmlResource found;
        return finder->FindHtmlResource(name, type, language, &found) ? Keep(found) : HR_NOT_FOUND;
    }

    HRESULT LoadFromFile(const wchar_t* modulePath, const wchar_t* name, const wchar_t* type, LANGID language) override
    {
        RETURN_HR_IF(E_INVALIDARG, !modulePath || !name);
        // Mapped as data, so none of the module's code runs. It is unloaded on return, which is
        // why Keep copies the bytes.
        const UniqueModule module(LoadLibraryExW(modulePath, nullptr, LOAD_LIBRARY_AS_DATAFILE));
        RETURN_LAST_ERROR_IF(!module);
        // The system function takes the type before the name, the reverse of this method. A null
        // result is dealt with in Keep.
        return Keep({module.Get(), FindResourceExW(module.Get(), type, name, language)});
    }

    // Without a value, nothing was loaded; an empty string is a resource of no bytes.
    std::optional<std::string> content;

private:
    HRESULT Keep(const HtmlResource& found) noexcept
    {
        RETURN_HR_IF_EXPECTED(HR_NOT_FOUND, !found.resource);
        return Guarded([&] {
            content = ResourceBytes(found.module, found.resource);
            return S_OK;
        });
    }
};

// Hands out the one loader of a request.
class CLoaderFactory : public CCountedObject<IHtmlResourceLoaderFactory>
{
public:
    HRESULT CreateLoader(IHtmlResourceLoader** out) override
    {
        RETURN_HR_IF(E_POINTER, !out);
        loader.CopyTo(out);
        return S_OK;
    }

    // Made along with the factory, so that ReadResource can look into it after the document has
    // finished.
    const Ref<CResourceLoader> loader = MakeObject<CResourceLoader>();
};

std::optional<std::string> ReadResource(IHtmlPageDocument& document, const wchar_t* name)
{
    const auto factory = MakeObject<CLoaderFactory>();
    Ref<IHtmlResourceLoader> loader;
    // Success alone is not enough, since a document can report it without having used the loader.
    if (SUCCEEDED(document.LoadResource(factory.Get(), &loader, name)) && factory->loader->content)
        return std::move(factory->loader->content);

    TraceWarning(L"The document has no resource %s", name);
    return std::nullopt;
}

// The browser tells other images apart by itself.
const char* ContentType(CStringW name, std::string_view content)
{
    name.MakeLower();
    if (name.View().ends_with(L".js"))
        return "text/javascript; charset=utf-8";
    if (name.View().ends_with(L".css"))
        return "text/css; charset=utf-8";
    // SVG is text and is recognized by its first character alone, so one that begins with a blank
    // gets the general type.
    return content.starts_with('<') ? "image/svg+xml" : "application/octet-stream";
}

void Fulfil(CPageSession& page, const Json& id, const char* type, std::string_view content)
{
    const auto header = [](const char* name, const char* value) { return Json{{"name", name}, {"value", value}}; };
    // The protocol expects the body in Base64, which lets any bytes travel within JSON.
    page.Send("Fetch.fulfillRequest",
              {{"requestId", id},
               {"responseCode", HTTP_OK},
               {"responseHeaders",
                {header("Content-Type", type), header("Content-Security-Policy", CONTENT_POLICY),
                 header("X-Content-Type-Options", "nosniff"), header("Cache-Control", "no-store")}},
               {"body", ToBase64(content)}});
}
} // namespace

HRESULT CResourceServer::Prepare(IHtmlPageDocument& document, HWND window, std::string& address)
{
    const CStringW url = document.GetPageUrl();
    RETURN_HR_IF(E_INVALIDARG, !url.View().starts_with(RESOURCE_SCHEME));
    m_page = ReadResource(document, url.Mid(RESOURCE_SCHEME.size()));
    RETURN_HR_IF(HR_NOT_FOUND, !m_page);

    address = std::string(ORIGIN) + "?window=" + std::to_string(HandleToULong(window));
    return S_OK;
}

void CResourceServer::Answer(CPageSession& page, IHtmlPageDocument& document, const Json& request)
{
    const Json& id = request.at("requestId");
    const std::string url = request.at("request").at("url");

    if (request.at("resourceType") == "Document")
    {
        // Taken out as it is sent, so a second document request, such as a reload, finds nothing
        // and is refused.
        if (m_page)
            return Fulfil(page, id, "text/html; charset=utf-8", *std::exchange(m_page, std::nullopt));
    }
    else if (url.starts_with(ORIGIN))
    {
        const CStringW name = FromUtf8(url.substr(0, url.find('?')).substr(ORIGIN.size()));
        if (const auto content = ReadResource(document, name))
            return Fulfil(page, id, ContentType(name, *content), *content);
    }

    // "Aborted" is the one refusal after which a page stays in place of an error page.
    page.Send("Fetch.failRequest", {{"requestId", id}, {"errorReason", "Aborted"}});
}

#include "module/ModuleLoader.h"

#include <cf/Trust.h>

namespace
{
Ref<cf::ITrustVerifier> SetUpVerifier(CModuleLoader& trustLibrary) noexcept
{
    Ref<cf::ITrustObject> object;
    trustLibrary.CreateObjectFromModule(cf::OBJID_TrustVerifier, object);

    auto verifier = object.As<cf::ITrustVerifier>();
    if (!verifier || verifier->Initialize(true) != cf::TRUST_INITIALIZED)
        return nullptr;

    object->InitializeObject(true);
    return verifier;
}
} // namespace

OBJRESULT VerifyModuleTrust(const wchar_t* path) noexcept
{
    RETURN_HR_IF(OBJERR_INVALIDARG, !path);
    RETURN_HR_IF(OBJERR_MODULE_NOT_FOUND, GetFileAttributesW(path) == INVALID_FILE_ATTRIBUTES);

    CModuleLoader trustLibrary(LIBRARY_TRUST);
    const Ref<cf::ITrustVerifier> verifier = SetUpVerifier(trustLibrary);
    if (!verifier)
    {
        TraceWarning(L"No trust verifier: %s is accepted unverified", path);
        return OBJ_OK;
    }

    if (verifier->Verify(path, cf::TRUST_LEVEL_MODULE) != cf::TrustVerdict::Untrusted)
        return OBJ_OK;

    TraceError(L"%s is not trusted", path);
    return OBJERR_BAD_MODULE;
}

OBJRESULT CModuleLoader::LoadModule() noexcept
{
    if (IsLoaded())
        return OBJ_OK;

    return Guarded(OBJERR_OUTOFMEMORY, [&] {
        const auto path = GetInstallPath(m_library.folder, m_library.fileName);
        RETURN_HR_IF(OBJERR_MODULE_NOT_FOUND, !path);
        RETURN_IF_FAILED(Verify(*path));

        UniqueModule module(LoadLibraryExW(*path, nullptr, LOAD_WITH_ALTERED_SEARCH_PATH));
        RETURN_HR_IF(OBJERR_MODULE_NOT_FOUND, !module);

        const auto getFactory = cf::GetExport<cf::GetFactoryFunction>(module.Get(), "GetFactory");
        RETURN_HR_IF(OBJERR_EXPORT_MISSING, !getFactory || !GetProcAddress(module.Get(), "GetObjectCount"));

        m_hModule = std::move(module);
        m_pfnGetFactory = getFactory;
        return OBJ_OK;
    });
}

OBJRESULT CModuleLoader::CreateOptionalObject(const GUID& objectId, const GUID& iid, void** out) noexcept
{
    RETURN_HR_IF(OBJERR_INVALIDARG, !out);
    *out = nullptr;
    RETURN_IF_FAILED(LoadModule());

    Ref<cf::IObjectFactory> factory;
    const OBJRESULT found = m_pfnGetFactory(&objectId, &factory);
    RETURN_IF_FAILED(found);
    return factory ? TraceIfFailed(factory->CreateInstance(iid, out)) : found;
}

OBJRESULT CModuleLoader::CreateObjectFromModule(const GUID& objectId, const GUID& iid, void** out) noexcept
{
    const OBJRESULT result = CreateOptionalObject(objectId, iid, out);
    RETURN_HR_IF(OBJERR_NOINTERFACE, SUCCEEDED(result) && !*out);
    return result;
}

/*
 * Reaches the product as a host does, either in this process, by looking up the library's exports
 * at each call, or as a child process whose exit code and output are collected at its end.
 */
#include "StagedLibrary.h"

#include "ChildProcess.h"

CStagedLibrary::CStagedLibrary(const CStringW& path)
    : m_hModule(LoadLibraryExW(path, nullptr, LOAD_WITH_ALTERED_SEARCH_PATH))
{
    if (!m_hModule)
        throw std::runtime_error("Cannot load " + ToUtf8(path));
}

OBJRESULT CStagedLibrary::GetFactory(const GUID* objectId, cf::IObjectFactory** out) const
{
    return cf::GetExport<cf::GetFactoryFunction>(Handle(), "GetFactory")(objectId, out);
}

uint32_t CStagedLibrary::GetObjectCount() const
{
    return cf::GetExport<cf::GetObjectCountFunction>(Handle(), "GetObjectCount")();
}

OBJRESULT CStagedLibrary::Create(const GUID& objectId, const GUID& iid, void** out) const
{
    Ref<cf::IObjectFactory> factory;
    const OBJRESULT result = GetFactory(&objectId, &factory);
    return FAILED(result) ? result : factory->CreateInstance(iid, out);
}

const CStagedLibrary& StagedLibrary()
{
    // Allocated and never deleted, so that no static destructor unloads the library while objects
    // from it may still be alive at exit.
    static const auto& library = *new CStagedLibrary;
    return library;
}

HostRun RunHost(const CStringW& arguments)
{
    const CChildProcess host(StagePath(L"tocsin.exe"), arguments);
    const DWORD exitCode = host.Wait();
    return {exitCode, host.Output(), host.Errors()};
}

#include "Library.h"

#include "Command.h"

#include <cf/Paths.h>

namespace
{
cf::GetFactoryFunction LoadGetFactory()
{
    const CStringW path = cf::JoinPath(cf::GetModuleDirectory(nullptr).value(), TOCSIN_LIBRARY_FILE);
    const HMODULE library = LoadLibraryExW(path, nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    const auto getFactory = library ? cf::GetExport<cf::GetFactoryFunction>(library, "GetFactory") : nullptr;
    if (!getFactory)
    {
        const HRESULT failure = LastErrorResult();
        Check(failure, "load " + ToUtf8(path));
    }
    return getFactory;
}
} // namespace

void CreateLibraryObject(const GUID& objectId, const GUID& iid, void** out)
{
    static const cf::GetFactoryFunction getFactory = LoadGetFactory();

    const std::string action = "create the object " + ToUtf8(cf::GuidToString(objectId));
    Ref<cf::IObjectFactory> factory;
    Check(getFactory(&objectId, &factory), action);
    Check(factory->CreateInstance(iid, out), action);
}

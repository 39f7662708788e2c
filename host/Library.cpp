/*
 * Creates objects of the library through its GetFactory export. The export is looked up on the
 * first request and kept for later ones. CreateLibraryObject turns a refusal into a failure of the
 * command, while TryCreateLibraryObject hands the result back.
 */
#include "Library.h"

#include "Command.h"

#include <cf/Paths.h>

namespace
{
cf::GetFactoryFunction LoadGetFactory()
{
    const CStringW path = cf::JoinPath(cf::GetModuleDirectory(nullptr).value(), TOCSIN_LIBRARY_FILE);
    // With a full path, this flag makes Windows look for the library's own dependencies in the
    // library's folder first.
    const HMODULE library = LoadLibraryExW(path, nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    const auto getFactory = library ? cf::GetExport<cf::GetFactoryFunction>(library, "GetFactory") : nullptr;
    if (!getFactory)
    {
        // Taken before the message is built, since the calls for that could change the thread's
        // last error.
        const HRESULT failure = LastErrorResult();
        Check(failure, "load " + ToUtf8(path));
    }
    return getFactory;
}
} // namespace

OBJRESULT TryCreateLibraryObject(const GUID& objectId, const GUID& iid, void** out)
{
    // Initialised once, even with several threads. If loading throws, the next call tries again.
    static const cf::GetFactoryFunction getFactory = LoadGetFactory();

    Ref<cf::IObjectFactory> factory;
    const OBJRESULT result = getFactory(&objectId, &factory);
    return FAILED(result) ? result : factory->CreateInstance(iid, out);
}

void CreateLibraryObject(const GUID& objectId, const GUID& iid, void** out)
{
    Check(TryCreateLibraryObject(objectId, iid, out), "create the object " + ToUtf8(cf::GuidToString(objectId)));
}

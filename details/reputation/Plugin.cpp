/*
 * Routes both creators to PXW.dll in the install folder. The strict one answers OBJ_OK for any
 * success; the optional one passes the answer through.
 */
#include "details/reputation/Plugin.h"

#include "module/SuiteObjects.h"

namespace
{
constexpr SuiteLibrary LIBRARY_COMMUNITY{SuiteFolder::Install, L"PXW.dll"};
} // namespace

OBJRESULT CreatePxwObject(const GUID& id, void** out)
{
    RETURN_IF_FAILED(CreateSuiteObject(LIBRARY_COMMUNITY, id, id, out));
    return OBJ_OK;
}

OBJRESULT CreateOptionalPxwObject(const GUID& id, void** out)
{
    return CreateOptionalSuiteObject(LIBRARY_COMMUNITY, id, id, out);
}

#include "details/reputation/Plugin.h"

#include "module/SuiteObjects.h"

OBJRESULT CreatePxwObject(const GUID& id, void** out)
{
    constexpr SuiteLibrary LIBRARY_COMMUNITY{SuiteFolder::Install, L"PXW.dll"};

    RETURN_IF_FAILED(CreateSuiteObject(LIBRARY_COMMUNITY, id, id, out));
    RETURN_HR_IF(OBJERR_NOINTERFACE, !*out);
    return OBJ_OK;
}

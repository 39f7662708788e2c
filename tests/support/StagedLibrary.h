#pragma once

#include "TestSupport.h"
#include "tocsin/ObjectIds.h"

#include <cf/Object.h>

// uiTocsin.dll as a host sees it: through its two exports. Release its objects before it goes.
class CStagedLibrary
{
public:
    explicit CStagedLibrary(const CStringW& path = StagePath(TOCSIN_LIBRARY_FILE));

    HMODULE Handle() const { return m_hModule.Get(); }
    OBJRESULT GetFactory(const GUID* objectId, cf::IObjectFactory** out) const;
    uint32_t GetObjectCount() const;

    // Null, and a failure of the test, when the object cannot be made.
    template <class Interface>
    Ref<Interface> Create(const GUID& objectId) const
    {
        Ref<Interface> object;
        EXPECT_OK(Create(objectId, Interface::ID, object.PutVoid()));
        return object;
    }

    OBJRESULT Create(const GUID& objectId, const GUID& iid, void** out) const;

private:
    UniqueModule m_hModule;
};

// The installation's library, loaded at first use and never freed.
const CStagedLibrary& StagedLibrary();

struct HostRun
{
    DWORD exitCode;
    std::string output;
    std::string errors;
};

// Runs tocsin.exe to its end.
HostRun RunHost(const CStringW& arguments);

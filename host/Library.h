#pragma once

#include "tocsin/ObjectIds.h"

#include <cf/Object.h>

// Through the exports of the uiTocsin.dll beside this program, which stays loaded. Fails the command when it cannot.
void CreateLibraryObject(const GUID& objectId, const GUID& iid, void** out);

// The same, for an object that may well be refused.
OBJRESULT TryCreateLibraryObject(const GUID& objectId, const GUID& iid, void** out);

template <class Interface>
Ref<Interface> CreateLibraryObject(const GUID& objectId)
{
    Ref<Interface> object;
    CreateLibraryObject(objectId, Interface::ID, object.PutVoid());
    return object;
}

#pragma once

#include <cf/Object.h>

// Makes an object of the community data plugin PXW.dll; its id serves as the interface's too.
OBJRESULT CreatePxwObject(const GUID& id, void** out);

// The same, except that a plugin that answers success and gives no object keeps that answer.
OBJRESULT CreateOptionalPxwObject(const GUID& id, void** out);

// The reputation service, or any other of the plugin's objects. Success always comes with an object.
template <class Interface>
OBJRESULT CreatePxwObject(Ref<Interface>& out)
{
    return CreatePxwObject(Interface::ID, out.PutVoid());
}

template <class Interface>
OBJRESULT CreateOptionalPxwObject(Ref<Interface>& out)
{
    return CreateOptionalPxwObject(Interface::ID, out.PutVoid());
}

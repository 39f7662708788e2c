#pragma once

#include <cf/CountedObject.h>

#include <span>

using ObjectCreator = OBJRESULT (*)(const GUID& iid, void** out, cf::IModuleLifetime* manager);

struct ObjectEntry
{
    GUID objectId;
    ObjectCreator create;
};

// The body of a GetFactory export: a new factory for the table's entry of that id.
OBJRESULT CreateFactory(std::span<const ObjectEntry> table, const GUID* objectId, cf::IObjectFactory** out) noexcept;

// The two exports of a library that needs no set-up of its own.
#define EXPORT_OBJECT_TABLE(table)                                                                                     \
    extern "C" __declspec(dllexport) OBJRESULT GetFactory(const GUID* objectId, cf::IObjectFactory** out)              \
    {                                                                                                                  \
        return CreateFactory(table, objectId, out);                                                                    \
    }                                                                                                                  \
    extern "C" __declspec(dllexport) uint32_t GetObjectCount()                                                         \
    {                                                                                                                  \
        return g_liveObjectCount;                                                                                      \
    }

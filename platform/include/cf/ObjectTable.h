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

// Keeps this module loaded until the process ends.
void PinThisModule() noexcept;

// The two exports of a suite library. Once used it stays loaded: some are loaded and freed for every window, and
// the static runtime loses a TLS slot each time, of which a process has little more than a thousand.
#define EXPORT_OBJECT_TABLE(table)                                                                                     \
    extern "C" __declspec(dllexport) OBJRESULT GetFactory(const GUID* objectId, cf::IObjectFactory** out)              \
    {                                                                                                                  \
        PinThisModule();                                                                                               \
        return CreateFactory(table, objectId, out);                                                                    \
    }                                                                                                                  \
    extern "C" __declspec(dllexport) uint32_t GetObjectCount()                                                         \
    {                                                                                                                  \
        return g_liveObjectCount;                                                                                      \
    }

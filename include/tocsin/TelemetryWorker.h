#pragma once

#include <cf/Object.h>

enum class WorkerEvent : DWORD
{
    Finished = 4,
};

// The host's side of a worker.
struct ITelemetryWorkerSink : cf::IObject
{
    static constexpr GUID ID = "{6E1C52A8-93B4-4D07-A5F1-28C7D90B4E63}"_guid;

    virtual void Reserved3() {}
    virtual HRESULT OnWorkerEvent(WorkerEvent event, cf::IObject* data) = 0;
};

// OBJID_TelemetryWorker: turns the usage counters in the settings store into telemetry events and deletes them.
// Hosts are compiled against the positions of these operations: the reserved ones keep their places.
struct ITelemetryWorker : cf::IObject
{
    static constexpr GUID ID = "{3337777B-3DC7-4654-8510-9B7F8E6D2686}"_guid;

    // The sink can be replaced but not taken away: null gives E_FAIL.
    virtual HRESULT SetSink(ITelemetryWorkerSink* sink) = 0;
    virtual HRESULT Reserved4() { return S_OK; }

    // Works on the caller's thread and always answers S_OK. What is stored meanwhile stays for the next run.
    virtual HRESULT Run() = 0;

    virtual HRESULT Reserved6() { return S_OK; }
    virtual HRESULT Reserved7() { return E_NOTIMPL; }
    virtual HRESULT Reserved8() { return E_NOTIMPL; }
    virtual HRESULT Reserved9() { return E_NOTIMPL; }
};

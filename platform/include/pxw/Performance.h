#pragma once

#include <pxw/Reputation.h>

// The performance objects of the community data plugin PXW.dll. Each object's id is that of its interface.
// A sample is one byte: the share of the processor's time, in per cent.

inline constexpr DWORD PERFSETTING_INTERVAL = 1; // seconds between samples

// The measure that IPerfAvailability is asked about, and the minutes that it looks back.
inline constexpr DWORD PERFMEASURE_CPU = 1;
inline constexpr DWORD PERF_RECENT_MINUTES = 10;

inline constexpr DWORD PERFKIND_SYSTEM = 1;  // the whole computer
inline constexpr DWORD PERFKIND_PROCESS = 2; // the processes of one file

inline constexpr DWORD PERFTYPE_HISTORY = 0x10000;
inline constexpr DWORD PERFTYPE_LIVE = 0x40000;

// The plugin calls on any thread.
struct IPerfCallback : cf::IObject
{
    static constexpr GUID ID = "{FD120EFF-E5C2-4688-BFCC-E71D710496DF}"_guid;

    virtual bool OnStatus() = 0;
    virtual bool OnDataReady() = 0;
    virtual bool OnRefresh() = 0;
};

// A callback answers to this id too.
inline constexpr GUID IID_PerfSampleCallback = "{9A9235A6-A0B3-47BB-A2A4-54ABB17FF752}"_guid;

struct IPerfDataItem : cf::IObject
{
    static constexpr GUID ID = "{6C87936D-DA21-408A-B031-793A6FF0DF25}"_guid;

    virtual HRESULT GetKind(DWORD* out) = 0;
    virtual HRESULT GetType(DWORD* out) = 0;

    // The samples as they are now, oldest first.
    virtual HRESULT GetValues(cf::IBufferValue** values, uint64_t* count) = 0;
};

// The load of the whole computer.
struct IPerfHistorySource : cf::IObject
{
    static constexpr GUID ID = "{9D5181D4-7F7E-4ABB-81A3-752EB3B845E0}"_guid;

    // Replaces an earlier one. New samples bring OnDataReady while sampling is on, and OnRefresh while it is off.
    virtual HRESULT RegisterCallback(IPerfCallback* callback) = 0;

    // No callback runs after this.
    virtual HRESULT Close() = 0;

    // A list of IPerfDataItem. The start is in UTC.
    virtual HRESULT GetItems(const SYSTEMTIME* start, cf::IObjectList** out) = 0;

    // One FILETIME for each value of the history item.
    virtual HRESULT GetTimestamps(cf::IBufferValue** stamps, uint64_t* count) = 0;
    virtual HRESULT SetSampling(bool on) = 0;
};

// The recent load of one file's processes.
struct IPerfSampleSource : cf::IObject
{
    static constexpr GUID ID = "{93D243AB-B65E-4A24-8920-450297BB5D75}"_guid;

    virtual HRESULT RegisterCallback(IPerfCallback* callback) = 0;

    // A list of IPerfDataItem; HR_NOT_FOUND and no list for a file without samples.
    virtual HRESULT GetProcessItems(cf::IValueObject* path, cf::IObjectList** out) = 0;
};

struct IPerfSettings : cf::IObject
{
    static constexpr GUID ID = "{5DD1C4B7-E3B6-4976-9C24-723D8F727989}"_guid;

    virtual HRESULT Open() = 0;
    virtual HRESULT GetValue(DWORD id, DWORD* out) = 0;
};

struct IPerfAvailability : cf::IObject
{
    static constexpr GUID ID = "{ED383F11-D792-4385-AAC8-56C7A8ECF705}"_guid;

    virtual HRESULT Init(IPerfCallback* callback, DWORD minutes) = 0;
    virtual HRESULT Uninit() = 0;

    // Succeeds when there are samples of the source's file.
    virtual HRESULT Check(DWORD measure) = 0;
    virtual HRESULT SetSource(IReputationResult* source, DWORD measure) = 0;
};

#pragma once

#include <avgate/ThreatKeys.h>

// The scan engine's description of a detected threat, and the objects nested in it.

// What an object is asked for as.
enum class ThreatObjectType : DWORD
{
    List = 5,
    Properties = 7,
    Record = 8,
};

// Values under small numbers, whose meaning depends on the record. One that is absent is a failure.
struct IThreatRecord : cf::IObject
{
    static constexpr GUID ID = "{43E42EE1-97C5-40DC-81AF-A934D2881163}"_guid;

    virtual bool HasValue(DWORD key) = 0;
    virtual HRESULT GetBool(DWORD key, bool* out) = 0;
    virtual HRESULT GetString(DWORD key, cf::IValueObject** out) = 0;
    virtual HRESULT GetGuid(DWORD key, GUID* out) = 0;
    virtual HRESULT GetQword(DWORD key, uint64_t* out) = 0;
    virtual HRESULT GetDword(DWORD key, DWORD* out) = 0;
    virtual HRESULT GetObject(DWORD key, ThreatObjectType type, cf::IObject** out) = 0;

    // The values by position, in the order of their keys.
    virtual HRESULT GetEntryCount(DWORD* out) = 0;
    virtual HRESULT GetEntryAt(DWORD index, ThreatObjectType type, cf::IObject** out) = 0;

    virtual HRESULT SetString(DWORD key, const wchar_t* text) = 0;
    virtual HRESULT SetDword(DWORD key, DWORD value) = 0;
    virtual HRESULT SetObject(DWORD key, cf::IObject* object) = 0;
};

struct IThreatObjectList : cf::IObject
{
    static constexpr GUID ID = "{14AE508D-89B3-4B2E-9C36-9AD45C95EC21}"_guid;

    virtual HRESULT GetCount(DWORD* out) = 0;
    virtual HRESULT GetTextAt(DWORD index, cf::IValueObject** out) = 0;
    virtual HRESULT GetItem(DWORD index, ThreatObjectType type, cf::IObject** out) = 0;
    virtual HRESULT EnableKind(DWORD flag) = 0; // for a list that selects categories: see ICategoryTableProvider
    virtual HRESULT Add(cf::IObject* object) = 0;
};

struct IThreatPropertyObject : cf::IObject
{
    static constexpr GUID ID = "{1F3B2E80-D38D-4368-9147-E274D2A58F8E}"_guid;

    // The target is a collection, or an object of the community data plugin (IReputationImport).
    virtual HRESULT CopyTo(cf::IObject* target) = 0;
};

// Where a detected file came from.
struct IThreatSource : cf::IObject
{
    static constexpr GUID ID = "{C8F879C4-D282-4BB3-8DAF-499D65F99135}"_guid;

    virtual HRESULT GetObject(DWORD key, cf::IObject** out) = 0;
    virtual HRESULT GetString(DWORD key, cf::IValueObject** out) = 0;
};

inline constexpr Property<Ref<IThreatSource>> SOURCEPROP_SOURCE{2};

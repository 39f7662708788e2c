#pragma once

#include <avgate/ThreatRecord.h>

// The objects that the scan engine's interface library makes by id.

inline constexpr const wchar_t* SCAN_ENGINE_FILE = L"AVGate.dll";

inline constexpr GUID OBJID_ThreatStore = "{FC8DE23A-B229-4CDA-B4DF-511AFFD6A274}"_guid;
inline constexpr GUID OBJID_CategoryTableProvider = "{77234C94-7240-4E68-8086-5C751B9B1ECD}"_guid;
inline constexpr GUID OBJID_EngineList = "{C3742381-633F-4392-A2CB-8F28738574C9}"_guid; // an empty IThreatObjectList
inline constexpr GUID OBJID_EngineItem = "{0B5AC119-0092-4EB4-8BD1-A61BFB41A238}"_guid; // an empty IThreatRecord

// The threat store: the threats that were found on this computer, as they stand now, and the definitions.
struct IScanEngine : cf::IObject
{
    static constexpr GUID ID = "{A6129159-3BFA-4D8B-9000-5EF7AD265A5C}"_guid;

    virtual HRESULT GetThreatRecord(const GUID& threat, IThreatRecord** out) = 0;
    virtual HRESULT OpenThreatItems(const GUID& threat, DWORD reserved, IThreatObjectList** out) = 0;
    virtual HRESULT GetRecordById(DWORD threatId, IThreatRecord** out) = 0;
};

inline constexpr DWORD DEFINITIONKEY_THREAT = 0; // record, with THREATKEY_NAME

// A table is a record that holds each category, a record too, under its id.
struct ICategoryTableProvider : cf::IObject
{
    static constexpr GUID ID = "{8086BAFB-3213-4EC4-B9FF-346AE30959C5}"_guid;

    // Holds the categories of the kinds that are enabled in the list.
    virtual HRESULT CreatePrimaryTable(IThreatObjectList* kinds, LANGID language, IThreatRecord** out) = 0;
    virtual HRESULT CreateSecondaryTable(LANGID language, IThreatRecord** out) = 0;
};

inline constexpr DWORD CATEGORY_KINDS[] = {1, 2, 4, 8};
inline constexpr Property<CStringW> CATEGORYKEY_LABEL{0}; // a word or two
inline constexpr Property<CStringW> CATEGORYKEY_NAME{1};  // in full: what such a threat does

// For whoever plays the scanner and produces a card's data. Its interface id is its object id too.
struct IThreatImport : cf::IObject
{
    static constexpr GUID ID = "{6C1D9E52-A47B-4F03-8E6A-2B95D0C7F318}"_guid;

    // A threat as docs/threat-data.md describes it. When that is malformed, `complaint` says where.
    virtual HRESULT Import(const char* json, IThreatRecord** out, cf::IValueObject** complaint) = 0;
};

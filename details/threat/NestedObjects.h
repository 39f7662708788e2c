#pragma once

#include <avgate/ThreatRecord.h>

// The objects inside a threat record. Most records lack most of them, so an absence is not traced.
HRESULT GetNestedRecord(IThreatRecord* record, DWORD key, Ref<IThreatRecord>& out);
HRESULT GetNestedPropertyObject(IThreatRecord* record, DWORD key, Ref<IThreatPropertyObject>& out);

// The values of a property object in a new collection.
HRESULT GetNestedPropertyCollection(IThreatRecord* record, DWORD key, CProperties& out);

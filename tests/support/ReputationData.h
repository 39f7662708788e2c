#pragma once

#include "TestSupport.h"

#include <nlohmann/json.hpp>

// This test's reputation file, which starts as the sample data. docs/reputation-data.md describes its records.

// Writes a file of that name, with content of its own, into the test's folder, and answers its path.
// The record is added under the file's digest.
CStringW WriteKnownFile(const wchar_t* name, nlohmann::json record);

// Adds the record as it stands.
void AddReputationRecord(const nlohmann::json& record);

// The samples of the whole computer. An open graph follows.
void SetSystemSamples(const std::vector<int>& samples, int interval = 15);

// A well-known file of good standing with every fact, a lineage, actions, connections and samples, but no usage.
nlohmann::json FullReputationRecord();

cf::Bytes Sha256Of(const CStringW& path);

// An object of the installed PXW.dll; null, and a failure of the test, when it cannot be made.
template <class Interface>
Ref<Interface> NewPxwObject()
{
    Ref<Interface> object;
    EXPECT_OK(cf::CreateObjectLoader()->CreateObjectFromPath(StagePath(L"PXW.dll"), Interface::ID, Interface::ID,
                                                             cf::LOADER_DEFAULT_FLAGS, object.PutVoid()));
    return object;
}

/*
 * Imports threats through the installed engine, replaces the test's threat file, and restricts the
 * test's user by a setting.
 */
#include "ThreatData.h"

Ref<IThreatRecord> ImportThreat(const nlohmann::json& threat)
{
    Ref<IThreatImport> scanner;
    Ref<IThreatRecord> record;
    // Read only when the import fails, since gtest evaluates a streamed message only then.
    Ref<cf::IValueObject> complaint;
    EXPECT_OK(cf::CreateObject(IThreatImport::ID, scanner));
    if (scanner)
        EXPECT_OK(scanner->Import(threat.dump().c_str(), &record, &complaint)) << complaint->GetNarrowText();
    return record;
}

void WriteThreatData(const nlohmann::json& data)
{
    WriteTestFile(DataPath(L"threats.json"), data.dump());
}

void ActAsStandardUser()
{
    WriteSetting(L"Consent", L"Restricted", 1);
}

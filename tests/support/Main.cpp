#include "host/desktop/CrashReport.h"
#include "TestSupport.h"

namespace
{
// The desk has served other tests before this one.
void ClearSettings()
{
    RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\Corvan");
    RegDeleteTreeW(HKEY_LOCAL_MACHINE, L"Software\\Corvan");
}

// Where a fresh desk has it, and no longer over the corner of the last test's notification, which would hold the next.
void CentrePointer()
{
    SetCursorPos(GetSystemMetrics(SM_CXSCREEN) / 2, GetSystemMetrics(SM_CYSCREEN) / 2);
}
} // namespace

int main(int count, char** arguments)
{
    setvbuf(stdout, nullptr, _IONBF, 0);
    InstallCrashReport();
    testing::InitGoogleMock(&count, arguments);
    GTEST_FLAG_SET(catch_exceptions, false);
    ClearSettings();
    CentrePointer();
    return RUN_ALL_TESTS();
}

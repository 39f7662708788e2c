#include "host/desktop/CrashReport.h"
#include "TestSupport.h"

namespace
{
// The prefix has served other tests before this one.
void ClearSettings()
{
    RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\Corvan");
    RegDeleteTreeW(HKEY_LOCAL_MACHINE, L"Software\\Corvan");
}
} // namespace

int main(int count, char** arguments)
{
    setvbuf(stdout, nullptr, _IONBF, 0);
    InstallCrashReport();
    testing::InitGoogleMock(&count, arguments);
    GTEST_FLAG_SET(catch_exceptions, false);
    ClearSettings();
    return RUN_ALL_TESTS();
}

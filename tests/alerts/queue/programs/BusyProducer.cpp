// busy_producer COUNT: posts, updates and closes that many notifications, racing in every way that a producer may.
// It prints how many calls failed and how many of the library's objects were left.

#include "tocsin/NotifyBridge.h"
#include "tocsin/ObjectIds.h"

#include <cf/Thread.h>

#include <cstdio>

namespace
{
constexpr DWORD FOR_EVER_MS = 3'600'000;

std::atomic<int> g_nFailures;

void Expect(bool condition)
{
    g_nFailures += !condition;
}

void CloseWhileAnotherThreadWaits(const Ref<INotifyBridge>& bridge)
{
    cf::CThread waiter;
    waiter.Start([&](const cf::CEvent&) { Expect(bridge->Display(0) == NotifyStatus::Done); });
    for (DWORD progress = 0; WaitForSingleObject(waiter.Handle(), progress) == WAIT_TIMEOUT; ++progress)
    {
        Expect(bridge->SetProgress(progress));
        Expect(bridge->Close() == NotifyStatus::Done);
    }
}

// The caller then releases the bridge while its last event is on the way.
void CloseWithoutWaiting(const Ref<INotifyBridge>& bridge)
{
    bridge->SetOptionBool(NotifyOption::NoWait, true);
    Expect(bridge->Display(0) == NotifyStatus::Done);
    Expect(bridge->SetText(L"<li>Changed</li>"));
    Expect(bridge->Close() == NotifyStatus::Done);
}
} // namespace

int wmain(int, wchar_t** arguments)
{
    const HMODULE library = LoadLibraryW(TOCSIN_LIBRARY_FILE);
    for (int remaining = _wtoi(arguments[1]); remaining > 0; --remaining)
    {
        Ref<INotifyBridge> bridge;
        if (FAILED(cf::CreateObject(OBJID_NotifyBridge, bridge)))
            return EXIT_FAILURE;

        bridge->SetText(L"<li>Busy</li>");
        bridge->SetTimeout(FOR_EVER_MS);
        (remaining % 2 ? CloseWhileAnotherThreadWaits : CloseWithoutWaiting)(bridge);
    }

    const auto objectCount = cf::GetExport<cf::GetObjectCountFunction>(library, "GetObjectCount");
    for (int patience = 3000; objectCount() != 0 && patience > 0; --patience)
        Sleep(10);
    printf("%d failures, %u objects\n", g_nFailures.load(), objectCount());
    return EXIT_SUCCESS;
}

/*
 * Gives the queue tests a server in their own process, notifications that stay until closed, and
 * access to the features that steer the queue. The Queue fixture creates the server before each
 * test; afterwards it stops the server and waits for the library's object count to reach zero, so
 * references must not outlive the test. Small types play other parties, such as a thread blocked
 * in Display or an alert with arbitrary properties. A test that wants another server, or none,
 * calls StopServing itself.
 */
#pragma once

#include "alerts/notify/NotifyAlertImpl.h"
#include "alerts/queue/QueueProtocol.h"
#include "module/NotificationConfig.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/PageWindow.h"
#include "tests/support/SharedLog.h"
#include "tests/support/StagedLibrary.h"
#include "tocsin/NotificationQueue.h"

#include <cf/Features.h>
#include <cf/Thread.h>

// One hour: 3600 seconds of 1000 ms.
inline constexpr DWORD FOR_EVER_MS = 3'600'000;

// The text goes in unescaped, so a "<" in it would start markup.
inline CStringW ListItem(const char* text)
{
    return Formatted(L"<li>%hs</li>", text);
}

// Waits for the notification with that text, which must be the only one on screen.
inline CPageWindow WaitForNotification(const std::string& text)
{
    CPageWindow found;
    EXPECT_TRUE(WaitUntil([&] {
        // An earlier window with another text leads to a further round. Finding no window ends the
        // wait too, and the count below then reports it.
        found = CPageWindow::WaitFor("#notify_text");
        return !found || found.Text("#notify_text").find(text) != std::string::npos;
    })) << text;
    EXPECT_EQ(CPageWindow::Visible().size(), 1u);
    return found;
}

// T fixes the kind in which the values are stored, and the member pointer picks the method that
// stores them. It returns void because ASSERT macros require that; a failed one leaves this
// function but not the calling test.
template <class T>
void ChangeFeature(const GUID& id, HRESULT (cf::IFeature::*store)(cf::IKeyValueCollection*),
                   std::initializer_list<std::pair<DWORD, T>> entries)
{
    const CProperties changes = CProperties::Create();
    for (const auto& [key, value] : entries)
        changes.Set(Property<T>{key}, value);

    Ref<cf::IFeatureManager> manager;
    Ref<cf::IFeature> feature;
    ASSERT_OK(cf::CreateObject(cf::IFeatureManager::ID, manager));
    ASSERT_OK(manager->GetFeature(id, &feature));
    ASSERT_OK((*feature.*store)(changes.Collection()));
}

inline void Hold(bool isHeld)
{
    // Entry 0 follows the argument, while entry 3 is written as true in either direction.
    ChangeFeature<bool>(FEATURE_NotificationHold, &cf::IFeature::SetSettings, {{0, isHeld}, {3, true}});
}

inline void Configure(NotificationSetting setting, DWORD value)
{
    ChangeFeature<DWORD>(FEATURE_NotificationConfig, &cf::IFeature::SetValues, {{static_cast<DWORD>(setting), value}});
}

struct CResultLog final : CCountedObject<INotifyCallback>
{
    bool OnNotifyAction(DWORD, DWORD resultCode, INotifyBridge*) override { return codes.Add(resultCode), true; }

    CSharedLog<DWORD> codes;
};

// A notify alert as another process may have written it: these properties, whatever their kinds.
class CWrittenAlert final : public CCountedObject<cf::ISerializableObject>
{
public:
    explicit CWrittenAlert(CProperties properties) : m_properties(std::move(properties)) {}

    bool GetObjectId(GUID* out) override { return *out = OBJID_NotifyAlert, true; }
    bool Load(cf::IArchive&) override { return false; }

    bool Save(cf::IArchive& archive) override
    {
        // The properties come after a number and an empty GUID. The first write that fails ends
        // the rest.
        return cf::CPersist::Write(archive, DWORD{1}) && cf::CPersist::Write(archive, GUID{}) &&
               archive.WriteObject(m_properties.Collection());
    }

private:
    const CProperties m_properties;
};

// A Display that waits, on a thread of its own.
class CWaitingDisplay
{
public:
    explicit CWaitingDisplay(Ref<INotifyBridge> bridge) : m_spBridge(std::move(bridge))
    {
        EXPECT_OK(m_thread.Start([this](const cf::CEvent&) { m_eStatus = m_spBridge->Display(0); }));
    }

    // Releases a Display that still waits, which would otherwise block its thread for up to an
    // hour.
    ~CWaitingDisplay() { m_spBridge->Close(); }

    bool IsWaiting() const { return m_thread.IsRunning(); }
    NotifyStatus Wait() const
    {
        // The status is read only after the thread has stopped, so it needs no lock. If the wait
        // runs out, the value-initialised status is returned instead.
        return WaitUntil([&] { return !IsWaiting(); }) ? m_eStatus : NotifyStatus{};
    }

private:
    Ref<INotifyBridge> m_spBridge;
    NotifyStatus m_eStatus{};
    // Declared last, so that the bridge and the status exist before the thread and are destroyed
    // after it.
    cf::CThread m_thread;
};

// The session's server runs in the test's process. Every test must leave none of the library's objects behind.
class Queue : public testing::Test
{
protected:
    void SetUp() override
    {
        server = StagedLibrary().Create<INotificationQueueServer>(OBJID_NotificationQueueServer);
        // A fatal failure in SetUp keeps the test's body from running without a server.
        ASSERT_TRUE(server);
    }

    void TearDown() override
    {
        StopServing();
        EXPECT_TRUE(WaitUntil([] { return StagedLibrary().GetObjectCount() == 0; }));
    }

    void StopServing()
    {
        // Moving the reference out empties the member, so TearDown does nothing here after a test
        // that has already stopped the server.
        if (const auto stopping = std::move(server))
        {
            stopping->StopChannel();
            stopping->ShutdownQueue();
        }
    }

    // A notification that stays until it is closed.
    static Ref<INotifyBridge> NewBridge(const char* text = "Text")
    {
        const auto bridge = StagedLibrary().Create<INotifyBridge>(OBJID_NotifyBridge);
        bridge->SetText(ListItem(text));
        bridge->SetTimeout(FOR_EVER_MS);
        bridge->SetOptionBool(NotifyOption::ShowCloseButton, true);
        return bridge;
    }

    static Ref<INotifyBridge> Post(const char* text)
    {
        const auto bridge = NewBridge(text);
        // Display then returns without waiting for the user. The bridge is handed back so that the
        // test can still close or display it.
        bridge->SetOptionBool(NotifyOption::NoWait, true);
        EXPECT_EQ(bridge->Display(0), NotifyStatus::Done);
        return bridge;
    }

    Ref<INotificationQueueServer> server;
};

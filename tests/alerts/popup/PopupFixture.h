#pragma once

#include "tests/support/PageWindow.h"
#include "tests/support/StagedLibrary.h"
#include "tests/support/UiThread.h"
#include "tocsin/Alert.h"

struct Call
{
    DWORD value;
    AlertReason reason;

    bool operator==(const Call&) const = default;
};

// A caller's callback that notes its calls.
class CCallbackLog final : public CCountedObject<IAlertCallback>
{
public:
    bool Callback(HWND, DWORD value, DWORD, AlertReason reason) override
    {
        const bool answer = agrees;
        const cf::CSyncLock lock(m_lock);
        m_calls.push_back({value, reason});
        return answer;
    }

    // Once there are at least that many.
    std::vector<Call> Calls(size_t count = 0) const
    {
        std::vector<Call> calls;
        EXPECT_TRUE(WaitUntil([&] {
            const cf::CSyncLock lock(m_lock);
            return (calls = m_calls).size() >= count;
        }));
        return calls;
    }

    std::atomic<bool> agrees = true;

private:
    cf::CCriticalSection m_lock;
    std::vector<Call> m_calls;
};

// An alert of the installed library, shown on a thread of its own. No object of the library outlives the test.
class Popup : public testing::Test
{
protected:
    void TearDown() override
    {
        m_ui.reset();
        m_alert.Reset();
        EXPECT_EQ(StagedLibrary().GetObjectCount(), 0u);
    }

    // With a banner and three actions.
    static Ref<IAlert> NewAlert()
    {
        const auto alert = StagedLibrary().Create<IAlert>(OBJID_Alert);
        alert->SetAlertType(AlertType::ThreatHigh);
        alert->SetThreatAreaHtml(L"Threat found");
        alert->SetButtons(AlertButtons::OkCancel, AlertButton::Ok);
        for (const wchar_t* action : {L"Quarantine", L"<b>Delete</b>", L"Ignore"})
            alert->AddAction(action);
        return alert;
    }

    void Start(INT_PTR placement = ALERTPLACE_TOPMOST)
    {
        m_ui->Post([this, placement] { m_nAction = m_alert->Display(nullptr, placement); });
    }

    CPageWindow Show(INT_PTR placement = ALERTPLACE_TOPMOST)
    {
        Start(placement);
        return CPageWindow::WaitFor("#PopupAlert");
    }

    // What Display answers.
    int Finish()
    {
        EXPECT_TRUE(m_ui->Wait());
        return m_nAction;
    }

    AlertButton Result()
    {
        Finish();
        return m_alert->GetResult();
    }

    Ref<IAlert> m_alert = NewAlert();
    const Ref<CCallbackLog> m_log = MakeObject<CCallbackLog>();
    std::atomic<int> m_nAction = INT_MIN;
    std::optional<CUiThread> m_ui{std::in_place};
};

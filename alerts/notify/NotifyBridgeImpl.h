#pragma once

#include "alerts/notify/NotifyAlertImpl.h"
#include "alerts/notify/NotifyBridgeSink.h"
#include "tocsin/NotificationQueue.h"

// A producer's notification: an alert, a client of the session's queue, and the sink for what comes back.
//
// Its requests to the queue go one at a time, under a lock of their own, so that they leave in the order of the
// changes that they carry. Only Close holds the lock of the fields across a request: the sink, which takes that one,
// waits for no other. Lock order: requests, then fields. That cannot deadlock: replies do not wait for event handlers,
// and events arrive here with no other lock held.
class CNotifyBridgeImpl final
    : public CCountedObject<INotifyBridge, INotifyBridgeData, IAlertCommands, INotifyBridgeOwner>
{
public:
    OBJRESULT FinalConstruct() override;
    void FinalRelease() override;

    NotifyStatus DisplayWithEvent(uint64_t toastParameter, HANDLE event) override;
    NotifyStatus Display(uint64_t toastParameter) override;
    NotifyStatus Close() override;
    HRESULT SetOptionDword(NotifyOption option, DWORD value) override;
    bool SetOptionBool(NotifyOption option, bool value) override;
    HRESULT GetOptionDword(NotifyOption option, DWORD* value) override;
    bool GetOptionBool(NotifyOption option) override;
    bool SetTimeout(DWORD milliseconds) override;
    bool SetCaption(HMODULE module, UINT id) override;
    bool SetCaption(const wchar_t* text) override;
    bool SetString3007(HMODULE module, UINT id) override;
    bool SetString3007(const wchar_t* text) override;
    bool SetText(HMODULE module, UINT id) override;
    bool SetText(const wchar_t* markup) override;
    bool SetString3018(HMODULE module, UINT id) override;
    bool SetString3018(const wchar_t* text) override;
    bool SetProgress(DWORD percent) override;
    bool AddLink(NotifyLink kind, HMODULE module, UINT id, INotifyCallback* callback) override;
    bool AddLink(NotifyLink kind, const wchar_t* text, INotifyCallback* callback) override;
    bool AddLink(NotifyLink kind, HMODULE module, UINT id) override { return AddLink(kind, module, id, nullptr); }
    bool AddLink(NotifyLink kind, const wchar_t* text) override { return AddLink(kind, text, nullptr); }
    bool SetCheckboxLabel(const wchar_t* text) override;
    bool SetCheckboxState(int state) override;
    int GetCheckboxState() override;
    bool SetCheckboxCallback(INotifyCallback* callback) override;
    bool GetSize(int* width, int* height) override;
    bool SetSize(int width, int height) override;
    DWORD GetTimeout() override;
    DWORD GetProgress() override;
    HRESULT DisplayDirect() override;
    HRESULT SetOptionQword(NotifyOption, uint64_t) override { return E_INVALIDARG; }
    HRESULT GetOptionQword(NotifyOption, uint64_t*) override { return E_INVALIDARG; }

    HRESULT GetData(cf::IKeyValueCollection** out) override;
    HRESULT ShowFromData() override;
    HRESULT CloseFromData() override { return Close() == NotifyStatus::Done ? S_OK : E_FAIL; }
    HRESULT UpdateElement(const wchar_t* elementId, const wchar_t* markup) override;

    // Always answers false.
    bool SetCommands(const wchar_t* commands) override;

    HRESULT OnClosed() override;
    HRESULT OnFinished() override;

protected:
    void* FindInterface(const GUID& iid) override;

private:
    // The alert that the queue is taking or has accepted, and that has not yet ended.
    struct Posted
    {
        GUID id{};                         // null until the queue has answered
        std::shared_ptr<cf::CEvent> ended; // null when nobody waits
        bool isShown = false;
    };

    uint64_t ListenerId() const noexcept { return reinterpret_cast<uintptr_t>(m_spSink.Get()); }
    bool PushIfChanged(HRESULT change);
    void PushUpdate();
    std::optional<GUID> PostedId() const;

    std::optional<NotifyStatus> DisplayAsToast(uint64_t parameter);
    NotifyStatus DisplayThroughQueue();
    HRESULT Post(std::shared_ptr<cf::CEvent>& ended);
    std::shared_ptr<Posted> BeginPost();
    void SettlePost(const std::shared_ptr<Posted>& posted, std::optional<GUID> id);
    HRESULT Enqueue(GUID& id);
    bool RefuseByPriority();
    void UndoClose();
    void CopyCustomPageToAlert();
    void PulseCallerEvent() const noexcept;

    const Ref<CNotifyAlertImpl> m_spAlert = MakeObject<CNotifyAlertImpl>();
    const Ref<CNotifyBridgeSink> m_spSink = MakeObject<CNotifyBridgeSink>();
    const CProperties m_data = CProperties::Create();
    Ref<INotificationQueueClient> m_spClient;

    std::atomic<bool> m_bWait = true;
    std::atomic<bool> m_bDirect = false;
    std::atomic<HANDLE> m_hCallerEvent = nullptr;

    cf::CCriticalSection m_requestLock;
    cf::CCriticalSection m_lock;
    std::shared_ptr<Posted> m_spPosted;
    std::optional<DWORD> m_nTimeoutBeforeClose;
};

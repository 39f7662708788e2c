#pragma once

#include "alerts/notify/NotifyProperties.h"
#include "tocsin/NotifyBridge.h"

#include <cf/CountedObject.h>
#include <cf/Sync.h>

#include <map>

// What the sink tells its bridge.
struct INotifyBridgeOwner : cf::IObject
{
    static constexpr GUID ID = "{0DAFF226-4092-4FBD-9BEA-69D115222923}"_guid;

    // The notification is on screen: from now on it is closed by an update, not by leaving the queue.
    virtual HRESULT OnClosed() = 0;
    virtual HRESULT OnFinished() = 0;
};

// The links' numbers are those of NotifyLink.
enum class CallbackId : DWORD
{
    Unassigned = 0,
    FirstLink = 1,
    SecondLink = 2,
    HelpLink = 3,
    Element = 4,
};

// Turns a notification's events into calls of its bridge and of the producer's callbacks, none of them under its
// lock. It knows the bridge without owning it, and drops what arrives after the bridge's last release.
class CNotifyBridgeSink final : public CCountedObject<IAlertResponseSink>
{
public:
    void SetOwner(CCountedObjectBase* owner) noexcept;
    HRESULT RegisterCallback(CallbackId id, Ref<INotifyCallback> callback) noexcept;

    // Null leaves the callback that is there.
    void SetElementCallback(Ref<INotifyElementCallback> callback) noexcept;

    HRESULT OnResponse(cf::IKeyValueCollection* response) override;

private:
    Ref<INotifyBridgeOwner> Owner() const noexcept;
    HRESULT Dispatch(const CProperties& event, const Ref<INotifyBridgeOwner>& owner);
    void ReportElement(const CStringW& element, DWORD state);
    void ReportAction(const CProperties& event, INotifyBridge* bridge);

    cf::CCriticalSection m_lock;
    CCountedObjectBase* m_pOwner = nullptr;
    std::map<CallbackId, Ref<INotifyCallback>> m_callbacks;
    Ref<INotifyElementCallback> m_spElementCallback;
};

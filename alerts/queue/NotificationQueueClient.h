#pragma once

#include "alerts/queue/QueueProtocol.h"
#include "tocsin/NotificationQueue.h"

#include <cf/CountedObject.h>
#include <cf/Sync.h>

#include <map>

// A producer's end of the session's queue. Events arrive one at a time on a thread of the IPC library. The lock is
// held neither while a sink is called nor while a reply is awaited.
class CNotificationQueueClient final : public CCountedObject<INotificationQueueClient, cf::IIpcMessageHandler>
{
public:
    OBJRESULT FinalConstruct() override;
    void FinalRelease() override { m_spChannel->Disconnect(); }

    HRESULT AddQueueListener(uint64_t listener) override;
    HRESULT RemoveQueueListener(uint64_t listener) override;
    HRESULT EnqueueAlert(cf::IObject* alert, GUID* id) override;
    HRESULT RemoveAlert(const GUID& id) override;
    HRESULT UpdateAlert(const GUID& id, cf::IObject* alert) override;
    HRESULT HasAlert(const GUID& id, bool* out) override;

    HRESULT OnMessage(const GUID& id, const wchar_t* source, cf::IObject* body) override;

private:
    struct SentAlert
    {
        Ref<IPopupAlert> alert;
        std::optional<uint64_t> connection; // on which it was accepted
    };
    using SentAlerts = std::map<GUID, SentAlert, cf::GuidLess>;

    bool HasListener() const noexcept;
    void DropListenerOfDeadWindow();
    void Remember(const GUID& id, cf::IObject* alert);
    HRESULT SendQueueMessage(const GUID& message, const GUID& id, cf::IObject* alert, CProperties& reply) noexcept;
    HRESULT SettleEnqueue(const GUID& id, HRESULT result, const CProperties& reply);

    HRESULT OnQueueEvent(const CProperties& event);
    void OnConnectionLost(uint64_t connection);

    Ref<cf::IIpcClientChannel> m_spChannel;

    cf::CCriticalSection m_lock;
    std::vector<uint64_t> m_listeners;
    SentAlerts m_sent;
    uint64_t m_nLostConnection = 0;
};

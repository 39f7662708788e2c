#include "ObjectCreators.h"
#include "alerts/notify/NotifyAlert.h"
#include "alerts/queue/NotificationQueueImpl.h"
#include "module/IpcManager.h"
#include "tocsin/NotificationQueue.h"

#include <cf/ErrorReport.h>

namespace
{
constexpr GUID REQUESTS[] = {QueueMsgAdd, QueueMsgUpdate, QueueMsgRemove};

// The receiving end of a session's queue: requests come in on IPC threads, and each alert's events go out through it.
// Its members are set before the channel starts and never change, so it needs no lock.
class CNotificationQueueServer final
    : public CCountedObject<cf::IIpcMessageHandler, INotificationQueueServer, IAlertResponseSink>
{
public:
    // An object that fails here is destroyed at once, so nothing may still refer to it.
    OBJRESULT FinalConstruct() override
    {
        const OBJRESULT result = Guarded(OBJERR_OUTOFMEMORY, [&] { return Init(); });
        if (FAILED(result))
            FinalRelease();
        return result;
    }

    void FinalRelease() override
    {
        StopChannel();
        ShutdownQueue();
    }

    HRESULT Reserved() override { return S_OK; }

    HRESULT StopChannel() override
    {
        if (m_spChannel)
        {
            for (const GUID& request : REQUESTS)
                TraceIfFailed(m_spChannel->UnregisterHandler(request));
            m_spChannel->Close();
        }
        m_spQueue->RequestStop();
        return S_OK;
    }

    HRESULT ShutdownQueue() override
    {
        m_spQueue->Shutdown();
        return S_OK;
    }

    HRESULT OnMessage(const GUID& id, const wchar_t* source, cf::IObject* body) override
    {
        return Guarded([&] {
            RETURN_HR_IF_EXPECTED(S_OK, std::ranges::find(REQUESTS, id) == std::end(REQUESTS));
            RETURN_HR_IF(E_INVALIDARG, !body);
            const CProperties request = Ref(body).As<cf::IKeyValueCollection>();
            RETURN_HR_IF(E_NOINTERFACE, !request);

            if (id != QueueMsgRemove)
                return AddOrUpdateQueuedAlert(source, request, id == QueueMsgUpdate);
            m_spQueue->Remove(request.GetOrDefault(QUEUEKEY_ALERTID));
            return S_OK;
        });
    }

    // A producer that has gone is no error: it need not wait for its notification.
    HRESULT OnResponse(cf::IKeyValueCollection* event) override
    {
        return Guarded([&] {
            RETURN_HR_IF(E_INVALIDARG, !event);

            // Not copied: a producer waits for ever for an end that is lost for want of memory.
            Ref<cf::IValueObject> target;
            RETURN_HR_IF(E_FAIL, !event->GetStringW(QUEUEKEY_EVENTTARGET.id, &target) || !*target->GetText());

            const HRESULT result = m_spChannel->SendEvent(QueueEventChannel, target->GetText(), event, 0);
            return result == HR_NOT_FOUND ? result : TraceIfFailed(result);
        });
    }

private:
    OBJRESULT Init()
    {
        RETURN_HR_IF(OBJERR_INIT_FAILED, FAILED(m_spQueue->Start()));

        Ref<cf::IIpcManager> manager;
        RETURN_IF_FAILED(LoadIpcManager(manager));
        RETURN_IF_FAILED(RegisterAlertClass(*manager));
        RETURN_HR_IF(OBJERR_NOINTERFACE,
                     FAILED(TraceIfFailed(manager->CreateServer(BuildSessionChannelName(), &m_spChannel))));

        for (const GUID& request : REQUESTS)
            RETURN_HR_IF(OBJERR_UNEXPECTED, FAILED(m_spChannel->RegisterHandler(request, this)));
        RETURN_HR_IF(OBJERR_UNEXPECTED, FAILED(m_spChannel->Start()));
        return OBJ_OK;
    }

    static OBJRESULT RegisterAlertClass(cf::IIpcManager& manager)
    {
        Ref<cf::IIpcClassRegistry> registry;
        RETURN_HR_IF(OBJERR_NOINTERFACE, FAILED(manager.GetClassRegistry(&registry)));
        return registry->IsRegistered(OBJID_NotifyAlert)
                   ? OBJ_OK
                   : registry->RegisterClass(OBJID_NotifyAlert, CreateNotifyAlert);
    }

    HRESULT AddOrUpdateQueuedAlert(const wchar_t* source, const CProperties& request, bool isUpdate)
    {
        const GUID id = request.GetOrDefault(QUEUEKEY_ALERTID);
        const auto queued = request.Get(QUEUEKEY_ALERTOBJECT).As<IQueuedAlert>();
        const auto alert = queued.As<IPopupAlert>();
        RETURN_HR_IF(E_NOINTERFACE, !alert);

        queued->SetId(id);
        if (const HRESULT addressed = queued->SetSource(source); addressed != E_ABORT)
            RETURN_IF_FAILED(addressed);
        REPORT_AND_RETURN_IF_FAILED(queued->SetEventSink(this));
        return isUpdate ? m_spQueue->Update(id, alert) : m_spQueue->Enqueue(id, alert);
    }

    const Ref<CNotificationQueueImpl> m_spQueue = MakeObject<CNotificationQueueImpl>();
    Ref<cf::IIpcServerChannel> m_spChannel;
};
} // namespace

OBJRESULT CreateNotificationQueueServerObject(const GUID& iid, void** out, cf::IModuleLifetime* manager)
{
    return CreateCountedObject<CNotificationQueueServer>(iid, out, manager);
}

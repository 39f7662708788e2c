#pragma once

#include <cf/Object.h>

// OBJID_NotificationQueueServer: shows the notifications of one Windows session. One process of the session creates
// it on the interactive desktop, and ends it with StopChannel, ShutdownQueue and the release.
struct INotificationQueueServer : cf::IObject
{
    static constexpr GUID ID = "{A3386E26-46D7-44ED-9122-4CA5730E3710}"_guid;

    virtual HRESULT Reserved() = 0;
    virtual HRESULT StopChannel() = 0;

    // Ends the notification on screen and those that wait.
    virtual HRESULT ShutdownQueue() = 0;
};

// OBJID_NotificationQueueClient: a producer's end of the queue, on which the notify bridge is built.
// An accepted alert's response sink hears of its end exactly once, whether or not it was ever shown.
struct INotificationQueueClient : cf::IObject
{
    static constexpr GUID ID = "{0363E1B8-A50F-4302-B799-9CEAF6B7CFAA}"_guid;

    // Events are received, and the client is kept alive, for as long as it has a listener.
    virtual HRESULT AddQueueListener(uint64_t listener) = 0;
    virtual HRESULT RemoveQueueListener(uint64_t listener) = 0;

    // S_FALSE when the queue is on hold: the alert is dropped and has no events.
    virtual HRESULT EnqueueAlert(cf::IObject* alert, GUID* id) = 0;

    // Leaves a window that is already open.
    virtual HRESULT RemoveAlert(const GUID& id) = 0;

    // E_FAIL for an alert that still waits, although it takes the new state too.
    virtual HRESULT UpdateAlert(const GUID& id, cf::IObject* alert) = 0;
    virtual HRESULT HasAlert(const GUID& id, bool* out) = 0;
};

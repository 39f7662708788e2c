#pragma once

#include "tocsin/NotificationQueue.h"

// Makes this the session's notification process for as long as the object lives, unless another process is.
class CNotificationServer
{
public:
    CNotificationServer();
    ~CNotificationServer();

    CNotificationServer(const CNotificationServer&) = delete;
    CNotificationServer& operator=(const CNotificationServer&) = delete;

    bool IsServing() const noexcept { return static_cast<bool>(m_spServer); }

private:
    Ref<INotificationQueueServer> m_spServer;
};

/*
 * Tries to create the client first and becomes the server only if that is refused; on destruction,
 * a server stops its channel before its queue.
 */
#include "NotificationServer.h"

#include "Library.h"

CNotificationServer::CNotificationServer()
{
    Ref<INotificationQueueClient> client;
    if (FAILED(TryCreateLibraryObject(OBJID_NotificationQueueClient, INotificationQueueClient::ID, client.PutVoid())))
        m_spServer = CreateLibraryObject<INotificationQueueServer>(OBJID_NotificationQueueServer);
}

CNotificationServer::~CNotificationServer()
{
    if (m_spServer)
    {
        m_spServer->StopChannel();
        m_spServer->ShutdownQueue();
    }
}

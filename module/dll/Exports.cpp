#include "FrameworkLibrary.h"
#include "ObjectCreators.h"
#include "module/ResourceModules.h"
#include "tocsin/ObjectIds.h"

namespace
{
constexpr GUID TRACE_CONTROL_ID = "{DE9D37C1-427D-4A3A-BCD1-E26B26976366}"_guid;

constexpr ObjectEntry OBJECTS[] = {
    {OBJID_TelemetryWorker, CreateTelemetryWorkerObject},
    {OBJID_MetroNotification, CreateMetroNotificationObject},
    {OBJID_NotifyDocument, CreateNotifyDocumentObject},
    {OBJID_PopupAlertDocument, CreatePopupAlertDocumentObject},
    {OBJID_AppCardMessageCenter, CreateAppCardMessageCenterObject},
    {OBJID_AppCardDialog, CreateAppCardDialogObject},
    {OBJID_AppCardAlert, CreateAppCardAlertObject},
    {OBJID_NotificationQueueClient, CreateNotificationQueueClientObject},
    {OBJID_NotifyBridge, CreateNotifyBridgeObject},
    {OBJID_Rep, CreateRepObject},
    {OBJID_Alert, CreateAlertObject},
    {OBJID_NotificationQueueServer, CreateNotificationQueueServerObject},
};
} // namespace

extern "C" __declspec(dllexport) OBJRESULT GetFactory(const GUID* objectId, cf::IObjectFactory** out)
{
    RETURN_HR_IF(OBJERR_INVALIDARG, !out);
    *out = nullptr;
    RETURN_HR_IF(OBJERR_MODULE_NOT_FOUND, !IsFrameworkLibraryLoaded());

    LoadResourceModules();
    return CreateFactory(OBJECTS, objectId, out);
}

extern "C" __declspec(dllexport) uint32_t GetObjectCount()
{
    return g_liveObjectCount;
}

extern "C" BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, void*)
{
    if (reason == DLL_PROCESS_ATTACH)
    {
        RegisterTraceProvider(TRACE_CONTROL_ID);
        DisableThreadLibraryCalls(module);
    }
    else if (reason == DLL_PROCESS_DETACH)
        UnregisterTraceProvider();
    return TRUE;
}

/*
 * Declares the factory functions that make the module's objects, all with one signature, so a
 * table keyed by object id can hold any of them as the same function pointer type. Since `out` is
 * untyped, the caller must pass the address of a pointer to the very interface that `iid` names;
 * the compiler cannot catch a mismatch.
 */
#pragma once

#include <cf/ObjectTable.h>

// One creator for each object id. Each is defined beside its class, as a call of CreateCountedObject<Class>.
OBJRESULT CreateTelemetryWorkerObject(const GUID& iid, void** out, cf::IModuleLifetime* manager);
OBJRESULT CreateMetroNotificationObject(const GUID& iid, void** out, cf::IModuleLifetime* manager);
OBJRESULT CreateNotifyDocumentObject(const GUID& iid, void** out, cf::IModuleLifetime* manager);
OBJRESULT CreatePopupAlertDocumentObject(const GUID& iid, void** out, cf::IModuleLifetime* manager);
OBJRESULT CreateAppCardMessageCenterObject(const GUID& iid, void** out, cf::IModuleLifetime* manager);
// Releasing this object need not end its card, so the thread that showed the card has to keep
// pumping messages.
OBJRESULT CreateAppCardDialogObject(const GUID& iid, void** out, cf::IModuleLifetime* manager);
OBJRESULT CreateAppCardAlertObject(const GUID& iid, void** out, cf::IModuleLifetime* manager);
OBJRESULT CreateNotificationQueueClientObject(const GUID& iid, void** out, cf::IModuleLifetime* manager);
OBJRESULT CreateNotifyBridgeObject(const GUID& iid, void** out, cf::IModuleLifetime* manager);
OBJRESULT CreateRepObject(const GUID& iid, void** out, cf::IModuleLifetime* manager);
// Both IAlert::ID and IID_AlertAlias are valid as `iid` here and lead to IAlert.
OBJRESULT CreateAlertObject(const GUID& iid, void** out, cf::IModuleLifetime* manager);
OBJRESULT CreateNotificationQueueServerObject(const GUID& iid, void** out, cf::IModuleLifetime* manager);

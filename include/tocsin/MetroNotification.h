#pragma once

#include <cf/Toast.h>

// OBJID_MetroNotification: shows numbered notifications as Windows toasts. For one thread at a time.
struct IMetroNotification : cf::IObject
{
    static constexpr GUID ID = "{83EB4F18-5D61-424C-955A-37AC8E387F34}"_guid;

    // Goes with every toast of this object.
    virtual void SetParam(uint64_t parameter) = 0;

    // E_ACCESSDENIED below the priority floor, E_ABORT when this Windows session shows no toasts.
    virtual HRESULT ShowToast(DWORD id) = 0;

    // An id is shown again at intervals until it has been withdrawn as often as it was added.
    virtual HRESULT NotifyImmersive(DWORD id, bool add) = 0;
};

// The object itself reads only ALERTOPT_PRIORITY.
struct IMetroNotificationProperties : cf::IObject
{
    static constexpr GUID ID = "{096D583B-8BA9-49B4-858C-47C499E1E534}"_guid;

    // Both always answer true. An absent property leaves `value` alone.
    virtual bool SetProperty(DWORD id, DWORD value) = 0;
    virtual bool GetProperty(DWORD id, DWORD* value) = 0;
};

#pragma once

#include <cf/Properties.h>

// The framework's sender of Windows toasts. Its interface id is its object id too.
struct IToastSender : cf::IObject
{
    static constexpr GUID ID = "{C5E662D7-503F-4286-AC9B-E28E9FBA5C06}"_guid;

    virtual void SetParam(uint64_t parameter) = 0;
    virtual OBJRESULT Show(DWORD toastId, const wchar_t* applicationId) = 0;
};

// The toast whose content is the collection of notification properties that SetSink was given.
inline constexpr DWORD TOASTID_NOTIFICATION = 27;

// What the sender reads of that collection. The text is markup.
inline constexpr Property<CStringW> TOASTPROP_CAPTION{3006};
inline constexpr Property<CStringW> TOASTPROP_TEXT{3017};

// Offered by the toast sender and by the toast object.
struct IMetroNotificationSink : cf::IObject
{
    static constexpr GUID ID = "{70DD1B13-0EAF-4082-9DBC-99FBF69E6E19}"_guid;

    virtual HRESULT SetSink(cf::IObject* object) = 0;
};

#pragma once

#include "module/WindowRegistration.h"

#include <cf/Object.h>

// What the notify alert and the queue know of the notification window, besides IAlertData.

// Makes the window read its data again. Any thread may call; it only posts a message.
struct INotifyRefresh : cf::IObject
{
    static constexpr GUID ID = "{565B2562-0270-43B4-BAC0-159454B3EFD7}"_guid;

    virtual void Refresh() = 0;
};

// The window ends the alert's message loop with this code, on every road by which it can go.
inline constexpr int NOTIFY_QUIT_CODE = 1;

// Where the window on screen publishes its handle. The window writes and removes it only through a settings library
// that the framework's verifier trusts; the producers look it up through the shared one.
inline CWindowRegistration NotifyWindowRegistration(SettingsLibrary library = SettingsLibrary::Shared)
{
    return {L"notifywnd", L"notifywnd", library};
}

#pragma once

#include <cf/Guid.h>

inline constexpr const wchar_t* TOCSIN_LIBRARY_FILE = L"uiTocsin.dll";

// What a host may ask the GetFactory export for.
inline constexpr GUID OBJID_TelemetryWorker = "{72722547-BB53-4DE6-BF5F-8EB54B8D570D}"_guid;
inline constexpr GUID OBJID_MetroNotification = "{9F8BFC31-24D6-4325-A518-BA0EED7D0E88}"_guid;
inline constexpr GUID OBJID_NotifyDocument = "{E0DA9B54-303B-4074-94B4-A5895E3993AB}"_guid;
inline constexpr GUID OBJID_PopupAlertDocument = "{680CFF79-5713-42AD-B2E1-692B8D386BE5}"_guid;
inline constexpr GUID OBJID_AppCardMessageCenter = "{073B0E6F-099A-48F5-9540-64746C108840}"_guid;
inline constexpr GUID OBJID_AppCardDialog = "{FAF8A851-68A8-4F89-8681-28BA69C03E94}"_guid;
inline constexpr GUID OBJID_AppCardAlert = "{C881DD3A-F66C-4E14-ABE5-71229A4A4F06}"_guid;
inline constexpr GUID OBJID_NotificationQueueClient = "{0363E1B8-A50F-4302-B799-9CEAF6B7CFAA}"_guid;
inline constexpr GUID OBJID_NotifyBridge = "{5A862B2D-2C8C-47CB-9AC4-CFCF9C1E1034}"_guid;
inline constexpr GUID OBJID_Rep = "{54B57B1F-4FBE-4D75-8F3C-FB8BE39A9638}"_guid;
inline constexpr GUID OBJID_Alert = "{6066ADD7-FECB-4DB8-9ABF-997267792C26}"_guid;
inline constexpr GUID OBJID_NotificationQueueServer = "{A3386E26-46D7-44ED-9122-4CA5730E3710}"_guid;

#pragma once

#include <windows.h>

// Registered at load, so that every process of the session agrees on their numbers.
inline const UINT RWM_FEATURESTATECHANGED = RegisterWindowMessageW(L"{B681F495-2A1C-4670-86D0-C2D1444995A0}");
inline const UINT RWM_APPCARD_FORWARD = RegisterWindowMessageW(L"{670C2DE0-17E0-45C4-8DC1-7AB4A6343853}");
inline const UINT RWM_APPCARD_INIT = RegisterWindowMessageW(L"{D9372334-A8B7-4993-A0FE-78A5E44D95F2}");
inline const UINT RWM_TESTCASEIMAGE = RegisterWindowMessageW(L"{AA9D492D-35A3-4DA5-8C34-B8A088CDA46A}");
inline const UINT RWM_RUNPAGECOMMANDS = RegisterWindowMessageW(L"{4B33D18B-F244-4325-B1C4-402349A5E6B5}");
inline const UINT RWM_LOCATEFILE = RegisterWindowMessageW(L"{D46204EA-6A97-4b69-B548-052BDEE10E7B}");
inline const UINT RWM_STARTUPCHECKRESULT = RegisterWindowMessageW(L"{83F8520B-0F0C-4727-9006-7F9A2431BD00}");
inline const UINT RWM_APPCARD_ERROR = RegisterWindowMessageW(L"{9BE9C2B1-AF45-4c2b-B94C-520D2DD39BA8}");
inline const UINT RWM_APPCARD_TOAST = RegisterWindowMessageW(L"{C60C61A6-DCEC-42D7-8FF8-446D4506E3A1}");
inline const UINT RWM_HANDLECALLBACK = RegisterWindowMessageW(L"{BB20B462-D954-49ba-84EE-CB990FBFB00F}");
inline const UINT RWM_PERFDATAREADY = RegisterWindowMessageW(L"{1CE3DA94-149B-46e1-8318-92FA530D34C8}");
inline const UINT RWM_FILEDETAILS_IGNORED = RegisterWindowMessageW(L"{8DC303F9-5CE9-4c80-8C97-94D7426045E6}");
inline const UINT RWM_PERFREFRESH = RegisterWindowMessageW(L"{6A47666A-A592-4b52-A0CE-057B42C3CA0D}");
inline const UINT RWM_APPCARD_OWNERNOTIFY = RegisterWindowMessageW(L"{72B7A189-129A-4C11-8000-C1F5BE0F5B7A}");
inline const UINT RWM_POPUP_READY = RegisterWindowMessageW(L"{3B94A7C0-183C-481e-B6D7-D35DCFE19F3C}");

inline constexpr UINT WMU_USERTRUST_DONE = WM_USER + 1;
inline constexpr UINT WMU_ONLINECHECK_DONE = WM_USER + 5;
inline constexpr UINT WMU_APPCARD_REPLACE = WM_USER + 6;
inline constexpr UINT WMU_WEBVETRATING = WM_USER + 7;
inline constexpr UINT WMU_NOTIFY_SHOW = 0x52C;
inline constexpr UINT WMU_NOTIFY_UPDATE = 0x52D;
inline constexpr UINT WMU_NOTIFY_IGNORED = 0x608;
inline constexpr UINT WMU_FILEDETAILS_ASYNCRESULT = 0x87E;
inline constexpr UINT WMU_FILEINFO_READY = WM_APP + 10;
inline constexpr UINT WMU_FILE_GONE = WM_APP + 11;

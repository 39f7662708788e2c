#pragma once

#include "tocsin/AlertInterfaces.h"
#include "tocsin/AlertOptions.h"

// The collection of a notify alert, which its window's document is handed, and the results that come back.

// Content. A module is its handle in the producer's process.
inline constexpr Property<HMODULE> NOTIFYPROP_FGIMAGEMODULE{3001};
inline constexpr Property<DWORD> NOTIFYPROP_FGIMAGEID{3002};
inline constexpr Property<HMODULE> NOTIFYPROP_BGIMAGEMODULE{3004};
inline constexpr Property<DWORD> NOTIFYPROP_BGIMAGEID{3005};
inline constexpr Property<CStringW> NOTIFYPROP_CAPTION{3006};
inline constexpr Property<CStringW> NOTIFYPROP_TEXT{3017}; // markup
inline constexpr Property<DWORD> NOTIFYPROP_PROGRESS{3019};
inline constexpr Property<CStringW> NOTIFYPROP_HELPLINKTEXT{3025};
inline constexpr Property<CStringW> NOTIFYPROP_CHECKBOXLABEL{3026};
inline constexpr Property<bool> NOTIFYPROP_CHECKBOXCHECKED{3027};
inline constexpr Property<DWORD> NOTIFYPROP_WIDTH{3028};
inline constexpr Property<DWORD> NOTIFYPROP_HEIGHT{3029};

// Behaviour.
inline constexpr Property<bool> NOTIFYPROP_SHOWCLOSEBUTTON{3008};
inline constexpr Property<bool> NOTIFYPROP_SHOWHELPLINK{3010};
inline constexpr Property<bool> NOTIFYPROP_TOPMOST{3011};
inline constexpr Property<bool> NOTIFYPROP_SHOWPROGRESS{3014};
inline constexpr Property<bool> NOTIFYPROP_KEEPWHILEHOVERED{3015};
inline constexpr Property<DWORD> NOTIFYPROP_TIMEOUT{3016}; // milliseconds
inline constexpr Property<bool> NOTIFYPROP_DISMISS{3031};  // the next update closes the window
inline constexpr Property<DWORD> NOTIFYPROP_ANIMATE{3037};
inline constexpr Property<bool> NOTIFYPROP_POLLOTHERWINDOW{3044}; // shown past the queue, to which it gives way
inline constexpr Property<bool> NOTIFYPROP_TESTALERT{3048};
inline constexpr Property<HWND> NOTIFYPROP_COMMANDWINDOW{3049};
inline constexpr Property<CStringW> NOTIFYPROP_COMMANDS{3050};
inline constexpr Property<bool> NOTIFYPROP_CEFPAGE{3052};
inline constexpr Property<DWORD> NOTIFYPROP_PRIORITY{3053};

// Attributes of the page's body.
inline constexpr Property<DWORD> NOTIFYPROP_NOTIFICATIONTYPE{3034};
inline constexpr Property<DWORD> NOTIFYPROP_STATE{3035};
inline constexpr Property<DWORD> NOTIFYPROP_HEALTHY{3036};
inline constexpr Property<DWORD> NOTIFYPROP_SOCIAL{3051};
inline constexpr Property<DWORD> NOTIFYPROP_INPUT{3054};

// A custom page.
inline constexpr Property<CStringW> NOTIFYPROP_CUSTOMHTML{3038};
inline constexpr Property<CStringW> NOTIFYPROP_RESOURCEPAGE{3039};
inline constexpr Property<CStringW> NOTIFYPROP_UPDATETARGET{3040};
inline constexpr Property<CStringW> NOTIFYPROP_UPDATEHTML{3041};
inline constexpr Property<bool> NOTIFYPROP_CUSTOMPAGEFLAG{3045};
inline constexpr Property<cf::Bytes> NOTIFYPROP_CUSTOMHTMLDATA{3046};
inline constexpr Property<CStringW> NOTIFYPROP_RESOURCEDLL{3047};

// Carried for the suite's other components; the window reads none of these.
inline constexpr Property<DWORD> NOTIFYPROP_FORM{1};
inline constexpr Property<CStringW> NOTIFYPROP_STRING3007{3007};
inline constexpr Property<DWORD> NOTIFYPROP_OPTION2{3009};
inline constexpr Property<DWORD> NOTIFYPROP_OPTION7{3012};
inline constexpr Property<DWORD> NOTIFYPROP_OPTION3{3013};
inline constexpr Property<CStringW> NOTIFYPROP_STRING3018{3018};
inline constexpr Property<CStringW> NOTIFYPROP_LINK1TEXT{3021};
inline constexpr Property<CStringW> NOTIFYPROP_LINK2TEXT{3023};
inline constexpr Property<DWORD> NOTIFYPROP_OPTION608{3055};
inline constexpr Property<DWORD> NOTIFYPROP_OPTION609{3056};
inline constexpr Property<bool> NOTIFYPROP_TOASTFLAG{3058};

// Where results go. The window copies the alert's id and the target into each.
inline constexpr Property<Ref<IAlertResponseSink>> NOTIFYPROP_EVENTSINK{2009};
inline constexpr Property<Ref<IAlertResponseSink>> NOTIFYPROP_RESPONSESINK{3030};
inline constexpr Property<GUID> QUEUEKEY_EVENTALERTID{2005};
inline constexpr Property<CStringW> QUEUEKEY_EVENTTARGET{2008};

enum class NotifyEvent : DWORD
{
    Ended = 1,
    UserResult = 2,
    Shown = 3,
};

enum class NotifyResultKind : DWORD
{
    CloseButton = 1,
    HelpLink = 2,
    Element = 4, // the check box too
    Unassigned = 5,
};

// A result. The codes are the NOTIFYRESULT_ values of tocsin/NotifyBridge.h.
inline constexpr Property<NotifyEvent> QUEUEKEY_EVENTTYPE{2006};
inline constexpr Property<NotifyResultKind> NOTIFYPROP_RESULTKIND{3032};
inline constexpr Property<DWORD> NOTIFYPROP_RESULTCODE{3033};
inline constexpr Property<CStringW> NOTIFYPROP_CLICKEDELEMENT{3042};
inline constexpr Property<DWORD> NOTIFYPROP_CLICKEDSTATE{3043};

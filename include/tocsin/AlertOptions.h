#pragma once

#include <cf/Properties.h>

// What a caller may ask of a popup alert or a notification besides its content.

// Popup alerts only.
inline constexpr Property<DWORD> ALERTOPT_COUNTDOWN{503}; // seconds until the alert answers by itself
inline constexpr Property<int16_t> ALERTOPT_LINKOPTION{507};

// Popup alerts and notifications.
inline constexpr Property<bool> ALERTOPT_TESTALERT{504};
inline constexpr Property<HWND> ALERTOPT_COMMANDWINDOW{505};
inline constexpr Property<CStringW> ALERTOPT_COMMANDS{506};
inline constexpr Property<DWORD> ALERTOPT_PRIORITY{606};

// Notifications only.
inline constexpr Property<bool> ALERTOPT_TOPMOST{0};
inline constexpr Property<bool> ALERTOPT_SHOWPROGRESS{1};
inline constexpr Property<bool> ALERTOPT_SHOWHELPLINK{5};
inline constexpr Property<bool> ALERTOPT_NOWAIT{7};
inline constexpr Property<bool> ALERTOPT_CLOSEONLINK{8};
inline constexpr Property<bool> ALERTOPT_KEEPWHILEHOVERED{500};
inline constexpr Property<DWORD> ALERTOPT_NOTIFICATIONTYPE{600};
inline constexpr Property<DWORD> ALERTOPT_HEALTHY{601};
inline constexpr Property<DWORD> ALERTOPT_STATE{602};
inline constexpr Property<DWORD> ALERTOPT_ANIMATE{603};
inline constexpr Property<DWORD> ALERTOPT_SOCIAL{604};
inline constexpr Property<bool> ALERTOPT_CEFPAGE{605};
inline constexpr Property<DWORD> ALERTOPT_INPUT{607};

// Carried with a notification for the suite's other components.
inline constexpr Property<DWORD> ALERTOPT_OPTION2{2};
inline constexpr Property<DWORD> ALERTOPT_OPTION3{3};
inline constexpr Property<DWORD> ALERTOPT_OPTION608{608};
inline constexpr Property<DWORD> ALERTOPT_OPTION609{609};
inline constexpr Property<DWORD> ALERTOPT_SUITELAYOUT{610};

#pragma once

#include "tocsin/AlertInterfaces.h"

#include <cf/Properties.h>

// OBJID_NotifyBridge: how any process posts a notification. It can be created only while the Windows session's
// queue has a server. Any thread may call. The object also answers IAlertCommands.

enum class NotifyStatus : DWORD
{
    Done = 1,    // handed to the queue or the toast sender, which may still hold it back
    Refused = 2, // by the priority rule
    Failed = 5,
    Unreadable = 6, // the toast's properties
};

// An id that is not listed acts as Topmost.
enum class NotifyOption : DWORD
{
    Topmost = 0,
    ShowProgress = 1,
    Reserved2 = 2,
    Reserved3 = 3,
    ShowCloseButton = 4,
    ShowHelpLink = 5,
    Reserved6 = 6,
    NoWait = 7, // once set, Display returns as soon as the notification is queued
    CloseOnLink = 8,
    KeepWhileHovered = 500,
    TestAlert = 504,
    CommandWindow = 505,
    Commands = 506,
    NotificationType = 600,
    State = 601,
    Healthy = 602,
    Animate = 603,
    Social = 604,
    Priority = 606,
    Input = 607,
};

// Only the help link is drawn. Any other number means the help link too.
enum class NotifyLink : DWORD
{
    First = 1,  // its callback hears of results that no other kind claims
    Second = 2, // its callback hears of the close button
    Help = 3,
};

// The result codes of the standard page. Any other element answers with the number that is its id.
inline constexpr DWORD NOTIFYRESULT_CLOSEBUTTON = 2;
inline constexpr DWORD NOTIFYRESULT_HELPLINK = 3;
inline constexpr DWORD NOTIFYRESULT_CHECKED = 1000;
inline constexpr DWORD NOTIFYRESULT_UNCHECKED = 1001;

inline constexpr int NOTIFY_MIN_WIDTH = 250;
inline constexpr int NOTIFY_MIN_HEIGHT = 150;

struct INotifyBridge;

// Callbacks run one at a time on a thread of the framework (after DisplayDirect, on its caller's), outside every
// lock: they may call the bridge. A result that has no callback of its own goes to the check box's, or else to that
// of the highest kind of link, so look at the code.
struct INotifyCallback : cf::IObject
{
    static constexpr GUID ID = "{C8BD076E-BC70-4996-9DF8-ACAAF90CF6F0}"_guid;

    virtual bool OnNotifyAction(DWORD reserved, DWORD resultCode, INotifyBridge* bridge) = 0;
};

// Hears of the element events of a custom page.
struct INotifyElementCallback : cf::IObject
{
    static constexpr GUID ID = "{F86BD2A8-658B-4FA1-8690-C7B93AFE09B1}"_guid;

    virtual bool OnElementEvent(const wchar_t* elementId, DWORD state) = 0;
};

// Options, the time-out, the text, the progress and links reach a notification that is already posted.
// The forms with a module load their text from its string table.
struct INotifyBridge : cf::IObject
{
    static constexpr GUID ID = "{5A862B2D-2C8C-47CB-9AC4-CFCF9C1E1034}"_guid;

    // The event stays the caller's. It is pulsed when the notification appears and when it ends.
    virtual NotifyStatus DisplayWithEvent(uint64_t toastParameter, HANDLE event) = 0;

    // Waits for the notification's end, while the calling thread's windows stay alive.
    virtual NotifyStatus Display(uint64_t toastParameter) = 0;
    virtual NotifyStatus Close() = 0;

    // S_FALSE when the value has not changed.
    virtual HRESULT SetOptionDword(NotifyOption option, DWORD value) = 0;
    virtual bool SetOptionBool(NotifyOption option, bool value) = 0;
    virtual HRESULT GetOptionDword(NotifyOption option, DWORD* value) = 0;
    virtual bool GetOptionBool(NotifyOption option) = 0;
    virtual bool SetTimeout(DWORD milliseconds) = 0;

    virtual bool SetCaption(HMODULE module, UINT id) = 0;
    virtual bool SetCaption(const wchar_t* text) = 0;
    virtual bool SetString3007(HMODULE module, UINT id) = 0;
    virtual bool SetString3007(const wchar_t* text) = 0;

    // The text is markup: escape whatever came from outside.
    virtual bool SetText(HMODULE module, UINT id) = 0;
    virtual bool SetText(const wchar_t* markup) = 0;
    virtual bool SetString3018(HMODULE module, UINT id) = 0;
    virtual bool SetString3018(const wchar_t* text) = 0;
    virtual bool SetProgress(DWORD percent) = 0;

    // Without a callback the text is set all the same, but the answer is false.
    virtual bool AddLink(NotifyLink kind, HMODULE module, UINT id, INotifyCallback* callback) = 0;
    virtual bool AddLink(NotifyLink kind, const wchar_t* text, INotifyCallback* callback) = 0;
    virtual bool AddLink(NotifyLink kind, HMODULE module, UINT id) = 0;
    virtual bool AddLink(NotifyLink kind, const wchar_t* text) = 0;

    // The check box appears when it has both a label and a state. The user's choice reaches only the callback.
    virtual bool SetCheckboxLabel(const wchar_t* text) = 0;
    virtual bool SetCheckboxState(int state) = 0;
    virtual int GetCheckboxState() = 0;
    virtual bool SetCheckboxCallback(INotifyCallback* callback) = 0;

    virtual bool GetSize(int* width, int* height) = 0;
    virtual bool SetSize(int width, int height) = 0;
    virtual DWORD GetTimeout() = 0;
    virtual DWORD GetProgress() = 0;

    // Runs the window on the calling thread, past the queue, to whose notifications it gives way.
    // E_ABORT when the priority rule refuses it.
    virtual HRESULT DisplayDirect() = 0;

    // No option is 64 bits wide: E_INVALIDARG.
    virtual HRESULT SetOptionQword(NotifyOption option, uint64_t value) = 0;
    virtual HRESULT GetOptionQword(NotifyOption option, uint64_t* value) = 0;
};

// The bridge answers to this id too.
inline constexpr GUID IID_NotifyBridgeAlias = "{077280BA-F8E4-4BBA-BDA5-38AC1DA252D9}"_guid;

// The description of a custom page, in the collection of INotifyBridgeData.
inline constexpr Property<Ref<cf::IObject>> NOTIFYDATA_ELEMENTCALLBACK{0};
inline constexpr Property<CStringW> NOTIFYDATA_HTML{1};
inline constexpr Property<CStringW> NOTIFYDATA_RESOURCEPAGE{2};
inline constexpr Property<bool> NOTIFYDATA_DIRECT{5};
inline constexpr Property<bool> NOTIFYDATA_CUSTOMPAGEFLAG{6};
inline constexpr Property<cf::Bytes> NOTIFYDATA_HTMLDATA{7}; // UTF-8, in place of NOTIFYDATA_HTML
inline constexpr Property<CStringW> NOTIFYDATA_RESOURCEDLL{8};

// Written there by the bridge when the queue was on hold and dropped the notification.
inline constexpr Property<DWORD> NOTIFYDATA_OUTCOME{3056};
inline constexpr DWORD NOTIFYOUTCOME_HELD = 3;

struct INotifyBridgeData : cf::IObject
{
    static constexpr GUID ID = "{43F9E9F6-323A-4E7B-B51F-52BD5B2C6A60}"_guid;

    // Releases what `*out` held.
    virtual HRESULT GetData(cf::IKeyValueCollection** out) = 0;

    // E_ABORT when the priority rule refuses it.
    virtual HRESULT ShowFromData() = 0;
    virtual HRESULT CloseFromData() = 0;
    virtual HRESULT UpdateElement(const wchar_t* elementId, const wchar_t* markup) = 0;
};

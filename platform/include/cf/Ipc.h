#pragma once

#include <cf/Properties.h>

// The IPC library cfIPC.dll: named channels between the processes of one user in one Windows session.
// Any thread may call. Channel operations answer with HRESULTs.
namespace cf
{
// The reply to a message holds what the server's handler answered.
inline constexpr Property<HRESULT> IPCKEY_RESULT{0};

// The number of the connection that carried a reply, or that was lost. Later connections have higher numbers.
inline constexpr Property<uint64_t> IPCKEY_CONNECTION{1};

// The transport's own event, which follows the last event of a server that has gone. Its body has IPCKEY_CONNECTION.
inline constexpr GUID IPCEVENT_CONNECTIONLOST = "{6B1E4D07-92C5-4A3E-8F61-D07A35C9E2B4}"_guid;

// Called on a thread of the library, outside its locks, and for one client channel at a time in the order of sending.
struct IIpcMessageHandler : IObject
{
    static constexpr GUID ID = "{A0AA42A0-DC12-40F2-B3C3-A15013C20569}"_guid;

    // The source of a message is the transport's name for its sender, to which events can be addressed.
    virtual HRESULT OnMessage(const GUID& id, const wchar_t* source, IObject* body) = 0;
};

// Makes an empty ISerializableObject, with one reference; null when it cannot.
using IpcClassCreator = IObject* (*)();

// The classes whose objects this process accepts. A message with an object of any other class is malformed.
struct IIpcClassRegistry : IObject
{
    static constexpr GUID ID = "{2C9F70B3-5D18-4E6A-A4C7-83E1F6095BD2}"_guid;

    virtual bool IsRegistered(const GUID& classId) = 0;
    virtual OBJRESULT RegisterClass(const GUID& classId, IpcClassCreator creator) = 0;
};

struct IIpcServerChannel : IObject
{
    static constexpr GUID ID = "{D4478A1C-03BE-4F29-9B65-7C2E18A0F3D9}"_guid;

    // A message without a handler is answered with E_NOTIMPL.
    virtual HRESULT RegisterHandler(const GUID& messageId, IIpcMessageHandler* handler) = 0;
    virtual HRESULT UnregisterHandler(const GUID& messageId) = 0;

    // Never waits for the client. HR_NOT_FOUND when the target has gone.
    virtual HRESULT SendEvent(const GUID& eventId, const wchar_t* target, IKeyValueCollection* body, DWORD flags) = 0;
    virtual HRESULT Start() = 0;

    // For good. Waits for the handlers that are running on other threads, and frees the channel's name.
    virtual HRESULT Close() = 0;
};

struct IIpcClientChannel : IObject
{
    static constexpr GUID ID = "{91E3B6F8-4A70-4D5C-B219-E85F0C7D64A3}"_guid;

    virtual HRESULT Subscribe(const GUID& eventId, IIpcMessageHandler* handler) = 0;

    // Does not wait for a call of the handler that has already begun.
    virtual HRESULT Unsubscribe(const GUID& eventId) = 0;

    // Waits for the reply, which no event handler can hold up. Connects again when the server has been replaced.
    virtual HRESULT Send(const GUID& messageId, IKeyValueCollection* body, IKeyValueCollection** reply) = 0;

    // For good; every subscription ends with it.
    virtual HRESULT Disconnect() = 0;
};

// Its interface id is its object id too.
struct IIpcManager : IObject
{
    static constexpr GUID ID = "{DD607EDE-E669-44B3-9A23-D0EAB41A2F57}"_guid;

    // Fails while the channel has another server.
    virtual HRESULT CreateServer(const wchar_t* channel, IIpcServerChannel** out) = 0;

    // HR_FILE_NOT_FOUND when nobody serves the channel.
    virtual HRESULT Connect(const wchar_t* channel, IIpcClientChannel** out) = 0;
    virtual HRESULT GetClassRegistry(IIpcClassRegistry** out) = 0;
};
} // namespace cf

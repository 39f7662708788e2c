/*
 * Runs a server and its clients in one process and checks requests, replies, events and the
 * handling of bad peers. The fixture's server logs the source and body of each message and answers
 * with the number in the body, so a reply tells which message it belongs to. Ask sends and unpacks
 * that answer, and SourceOf learns the address that SendEvent needs. CRawClient goes below the
 * channel classes and writes frames to the pipe itself, to send what a proper client would not.
 */
#include "tests/support/SharedLog.h"
#include "platform/coreframe/ipc/ClientChannel.h"
#include "platform/coreframe/ipc/Server.h"

using namespace cf;
using testing::ElementsAre;

namespace
{
// Looks like a path that climbs out of its folder, yet has to work as a plain channel name for
// server and client alike.
constexpr const wchar_t* CHANNEL = L"Tests\\..\\Channel";
constexpr GUID MESSAGE = "{11111111-0000-0000-0000-000000000001}"_guid;
constexpr GUID EVENT = "{11111111-0000-0000-0000-000000000002}"_guid;
constexpr GUID PARCEL_CLASS = "{11111111-0000-0000-0000-000000000003}"_guid;

constexpr Property<DWORD> KEY_NUMBER{1};
constexpr Property<Bytes> KEY_BYTES{2};
constexpr Property<Ref<IObject>> KEY_PARCEL{3};
constexpr Property<Ref<IObject>> KEY_LOCAL{4};

using Reaction = std::function<HRESULT(const CStringW& source, const CProperties& body)>;

// Turns a lambda into a message handler. What the lambda returns is the handler's result, which
// for a request travels back to the sender.
struct CHandler final : CCountedObject<IIpcMessageHandler>
{
    explicit CHandler(Reaction reaction) : react(std::move(reaction)) {}

    HRESULT OnMessage(const GUID&, const wchar_t* source, IObject* body) override
    {
        return react(source, Ref(body).As<IKeyValueCollection>());
    }

    Reaction react;
};

// An object that can cross the pipe. Its id names the class with which the receiver makes an empty
// parcel, and Load then fills that one from the archive.
struct CParcel final : CCountedObject<ISerializableObject>
{
    bool GetObjectId(GUID* out) override { return *out = PARCEL_CLASS, true; }
    bool Save(IArchive& archive) override { return CPersist::Write(archive, content); }
    bool Load(IArchive& archive) override { return CPersist::Read(archive, content); }

    CStringW content;
};

CProperties Numbered(DWORD number)
{
    const CProperties body = CProperties::Create();
    body.Set(KEY_NUMBER, number);
    return body;
}

// By default the owner is this very process, so both ends match. The last test passes another
// owner to make one end expect a stranger.
ipc::CEndpoint Endpoint(ipc::Principal owner = *ipc::PrincipalOf(GetCurrentProcessId()))
{
    return {CHANNEL, std::move(owner)};
}

// A client that writes what it likes and reads only when told to.
class CRawClient
{
public:
    CRawClient() { EXPECT_OK(Endpoint().Connect(m_hPipe)); }

    void Write(const Bytes& bytes) const
    {
        ipc::CPipeOperation write(m_hPipe.Get());
        if (write.BeginWrite(bytes))
            write.Finish();
    }

    bool IsDropped() const
    {
        BYTE byte = 0;
        ipc::CPipeOperation read(m_hPipe.Get());
        // A pipe counts as dropped if a read cannot start or ends in failure. A read that still
        // waits after PATIENCE_MS, or that brings a byte, means that it is open.
        return !read.BeginRead({&byte, 1}) || (read.Done().Wait(PATIENCE_MS) && !read.Finish());
    }

private:
    UniqueHandle m_hPipe;
};

Bytes RawFrame(ipc::FrameKind kind, DWORD claimedSize, const Bytes& payload = {})
{
    Bytes bytes = *ipc::EncodeFrame({.kind = kind, .id = MESSAGE});
    // The header is encoded for an empty payload and then gets the claimed size, so it can promise
    // 1000 bytes while a single one follows.
    std::memcpy(bytes.data() + offsetof(ipc::FrameHeader, size), &claimedSize, sizeof(claimedSize));
    bytes.insert(bytes.end(), payload.begin(), payload.end());
    return bytes;
}

class Ipc : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_OK(CreateObject(IIpcManager::ID, manager));
        Serve();
    }

    // The server answers with the message's number.
    void Serve()
    {
        const auto handler = MakeObject<CHandler>([this](const CStringW& source, const CProperties& body) {
            sources.Add(source);
            bodies.Add(body);
            // A body without a number, or no body at all, gives 0, which is S_OK.
            return static_cast<HRESULT>(body.GetOrDefault(KEY_NUMBER));
        });
        ASSERT_OK(manager->CreateServer(CHANNEL, &server));
        // Registered before Start, so that no request can arrive while there is no handler for it.
        ASSERT_OK(server->RegisterHandler(MESSAGE, handler.Get()));
        ASSERT_OK(server->Start());
    }

    Ref<IIpcClientChannel> Connect(Reaction onEvent = nullptr, const GUID& eventId = EVENT)
    {
        Ref<IIpcClientChannel> client;
        EXPECT_OK(manager->Connect(CHANNEL, &client));
        if (onEvent)
            EXPECT_OK(client->Subscribe(eventId, MakeObject<CHandler>(onEvent).Get()));
        return client;
    }

    static HRESULT Ask(const Ref<IIpcClientChannel>& client, const CProperties& body, const GUID& id = MESSAGE)
    {
        CProperties reply;
        const HRESULT sent = client->Send(id, body.Collection(), reply.Put());
        // Prefers the handler's result from the reply. Without a reply, the failure of Send itself
        // is returned, as with HR_BROKEN_PIPE below.
        return reply.Get(IPCKEY_RESULT).value_or(sent);
    }

    // Takes the last logged source, so it is right only while no other client is sending.
    CStringW SourceOf(const Ref<IIpcClientChannel>& client)
    {
        EXPECT_EQ(Ask(client, nullptr), S_OK);
        return sources.Items().back();
    }

    CSharedLog<CStringW> sources;
    CSharedLog<CProperties> bodies;
    CSharedLog<DWORD> events;
    Ref<IIpcManager> manager;
    Ref<IIpcServerChannel> server;
};

TEST_F(Ipc, CarriesWholeCollectionsWithRegisteredObjectsAndRepliesWithTheHandlersResult)
{
    const auto parcel = MakeObject<CParcel>();
    parcel->content = L"fragile";
    const CProperties body = Numbered(7);
    body.Set(KEY_BYTES, Bytes(1'000'000, 0xAB));
    body.Set(KEY_PARCEL, parcel);
    // The manager cannot be serialized. It has to be left out on the way, as the last check shows,
    // without failing the message.
    body.Set(KEY_LOCAL, manager);

    const auto client = Connect();
    // The parcel's class is unknown to the receiver, so the whole request is lost and its handler
    // is not called. The same client can send again afterwards, and that later body is the first
    // one in the log.
    EXPECT_EQ(Ask(client, body), ipc::HR_BROKEN_PIPE) << "the class is not registered yet";

    Ref<IIpcClassRegistry> registry;
    ASSERT_OK(manager->GetClassRegistry(&registry));
    // Detach hands the new object's reference to the caller.
    ASSERT_OK(registry->RegisterClass(PARCEL_CLASS, []() -> IObject* { return MakeObject<CParcel>().Detach(); }));
    EXPECT_TRUE(registry->IsRegistered(PARCEL_CLASS));
    EXPECT_EQ(Ask(client, body), 7);
    EXPECT_EQ(Ask(client, body, EVENT), E_NOTIMPL);

    const CProperties received = bodies.Items().at(0);
    EXPECT_EQ(received.Get(KEY_BYTES), body.Get(KEY_BYTES));
    EXPECT_EQ(static_cast<CParcel&>(*received.Get(KEY_PARCEL).As<ISerializableObject>()).content, L"fragile");
    EXPECT_FALSE(received.Has(KEY_LOCAL));
}

TEST_F(Ipc, EventsReachOnlyTheirTargetInOrderAndItsHandlerMaySend)
{
    constexpr DWORD COUNT = 200;
    const CEvent resume;
    CSharedLog<DWORD> bystanderEvents;
    const auto bystander = Connect([&](auto, const CProperties& body) {
        bystanderEvents.Add(body.GetOrDefault(KEY_NUMBER));
        return resume.Wait(PATIENCE_MS);
    });
    Ref<IIpcClientChannel> target;
    // The handler sends a request over the channel that is delivering the event. It captures the
    // variable by reference, since the channel is assigned only after Connect returns. Ask returns
    // the event's number, so the log shows the order of arrival.
    target = Connect([&](auto, const CProperties& body) { return events.Add(Ask(target, body)), S_OK; });

    // The bystander's handler stays blocked throughout.
    ASSERT_OK(server->SendEvent(EVENT, SourceOf(bystander), Numbered(COUNT).Collection(), 0));
    const CStringW address = SourceOf(target);
    std::vector<DWORD> expected;
    // emplace_back returns the stored number, so what is expected and what is sent are the same.
    // The bystander got 200, which lies outside 0 to 199 and would stand out here.
    for (DWORD number = 0; number < COUNT; ++number)
        ASSERT_OK(server->SendEvent(EVENT, address, Numbered(expected.emplace_back(number)).Collection(), 0));

    EXPECT_EQ(events.WaitFor(COUNT), expected);
    EXPECT_THAT(bystanderEvents.WaitFor(1), ElementsAre(COUNT));
    EXPECT_EQ(server->SendEvent(EVENT, L"nobody/1", nullptr, 0), HR_NOT_FOUND);

    // Both clients leave before the bystander's handler is released. Once it returns, nothing may
    // still hold the clients or their handlers.
    bystander->Disconnect();
    target->Disconnect();
    resume.Set();
    EXPECT_TRUE(WaitUntil([] { return g_liveObjectCount == 1; })) << "only the server's handler is left";
}

TEST_F(Ipc, ChannelHasOneServerAndAClientFollowsItsRestart)
{
    Ref<IIpcServerChannel> second;
    EXPECT_HRESULT_FAILED(manager->CreateServer(CHANNEL, &second));

    constexpr DWORD RESTARTS = 20;
    const auto client =
        Connect([&](auto, const CProperties& news) { return events.Add(news.GetOrDefault(IPCKEY_CONNECTION)), S_OK; },
                IPCEVENT_CONNECTIONLOST);
    std::vector<DWORD> connections;
    for (DWORD round = 0; round < RESTARTS; ++round)
    {
        CProperties reply;
        ASSERT_OK(client->Send(MESSAGE, nullptr, reply.Put()));
        // Each round's reply names the connection it came over. Closing the server then has to
        // report the loss of that same number, once per round and in order.
        connections.push_back(reply.GetOrDefault(IPCKEY_CONNECTION));
        server->Close();
        // The last round starts no new server, so the calls after the loop find no channel.
        if (round + 1 < RESTARTS)
            Serve();
    }
    EXPECT_EQ(events.WaitFor(RESTARTS), connections);
    // One body per round: no request was lost or delivered twice over the restarts.
    EXPECT_EQ(bodies.Items().size(), RESTARTS);

    Ref<IIpcClientChannel> late;
    EXPECT_EQ(Ask(client, nullptr), HR_FILE_NOT_FOUND);
    EXPECT_EQ(manager->Connect(CHANNEL, &late), HR_FILE_NOT_FOUND);
}

TEST_F(Ipc, MalformedMessagesDropTheirSenderAndNobodyElse)
{
    using enum ipc::FrameKind;
    const Ref<IBufferValue> archive = SaveObject(Numbered(1).Collection());
    // One byte short, while the frame states the shortened size correctly. The frame is therefore
    // complete and only reading the archive can fail.
    const Bytes cutShort(archive->View().begin(), archive->View().end() - 1);
    const std::pair<const char*, Bytes> cases[] = {
        {"noise", Bytes(100, 0x5A)},
        {"oversized", RawFrame(Request, MAX_ARCHIVE_SIZE + 1)},
        {"not a request", RawFrame(Event, 0)},
        {"no archive", RawFrame(Request, 4, {9, 9, 9, 9})},
        {"truncated archive", RawFrame(Request, cutShort.size(), cutShort)},
    };

    const auto honest = Connect();
    // Promises 1000 bytes, sends one and stays connected through all the cases. The next client
    // does the same but closes its pipe at once. Neither may hold up the honest client.
    const CRawClient dawdler;
    dawdler.Write(RawFrame(Request, 1000, {1}));
    CRawClient().Write(RawFrame(Request, 1000, {1}));
    for (const auto& [name, bytes] : cases)
    {
        const CRawClient offender;
        offender.Write(bytes);
        EXPECT_TRUE(offender.IsDropped()) << name;
        // Asked over one connection throughout, so a server that dropped more than the offender
        // would show here.
        EXPECT_EQ(Ask(honest, Numbered(5)), 5) << name;
    }
    // The honest client sent one message per case, so a higher count would mean that a malformed
    // one had reached the handler.
    EXPECT_EQ(bodies.Items().size(), std::size(cases));
}

TEST_F(Ipc, ClientThatStopsReadingIsDroppedWithoutStallingTheServer)
{
    const CRawClient deaf;
    // A request without a body is enough for the server to log this client's address.
    deaf.Write(RawFrame(ipc::FrameKind::Request, 0));
    const CStringW address = sources.WaitFor(1).at(0);

    constexpr size_t EVENT_SIZE = 1'000'000;
    const CProperties event = CProperties::Create();
    event.Set(KEY_BYTES, Bytes(EVENT_SIZE));
    size_t sent = 0;
    // Events pile up because the client does not read. Sending has to fail once the client is
    // dropped, and the limit of three backlogs ends the loop if that does not happen.
    while (sent < 3 * ipc::MAX_BACKLOG && SUCCEEDED(server->SendEvent(EVENT, address, event.Collection(), 0)))
        sent += EVENT_SIZE;

    EXPECT_LT(sent, 3 * ipc::MAX_BACKLOG);
    EXPECT_EQ(Ask(Connect(), Numbered(5)), 5);
}

TEST_F(Ipc, PeersOfAnotherUserOrSessionAreRefusedAtBothEnds)
{
    const ipc::Principal self = *ipc::PrincipalOf(GetCurrentProcessId());
    // The first stranger differs only in the user and the second only in the session, so each part
    // of the identity is checked by itself.
    const ipc::Principal strangers[] = {{L"S-1-1-0", self.session}, {self.userSid, self.session + 1}};
    for (const auto& stranger : strangers)
    {
        Ref<IIpcClientChannel> client;
        // The server runs as this process, but the client expects the stranger and has to refuse
        // the connection.
        EXPECT_EQ(ipc::CreateClientChannel(Endpoint(stranger), &client), E_ACCESSDENIED);
    }

    for (const auto& stranger : strangers)
    {
        ASSERT_OK(ipc::CreateServerChannel(Endpoint(stranger), &server));
        ASSERT_OK(server->Start());
        // Now the server expects the stranger, and the client that connects is this process.
        EXPECT_TRUE(CRawClient().IsDropped());
    }
}
} // namespace

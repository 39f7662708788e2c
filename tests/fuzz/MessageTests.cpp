/*
 * Builds real queue frames, mutates their bytes and sends them through the frame reader and the
 * archive loader. Each stream is read twice, once whole and once in small pieces, and both
 * readings must give the same frames. The payload of each frame from the whole reading is then
 * loaded, saved, loaded and saved again. An input counts as accepted once one archive in it loads.
 */
#include "Fuzzer.h"
#include "alerts/notify/NotifyAlertImpl.h"
#include "alerts/queue/QueueProtocol.h"
#include "platform/coreframe/ipc/Frame.h"

namespace
{
using namespace cf::ipc;

// The classes that the queue's server lets a peer name.
class CQueueClasses final : public cf::ISerializableFactory
{
public:
    bool CreateSerializable(const GUID& objectId, cf::ISerializableObject** out) override
    {
        *out = objectId == OBJID_NotifyAlert ? MakeObject<CNotifyAlertImpl>().Detach() : nullptr;
        return *out != nullptr;
    }
};

CProperties AddRequest()
{
    const auto alert = MakeObject<CNotifyAlertImpl>();
    alert->SetCaption(L"Download protection");
    alert->SetText(L"<li>report.pdf is safe</li>");
    alert->SetTimeout(8'000);
    alert->SetCheckboxState(1);

    const CProperties request = CProperties::Create();
    request.Set(QUEUEKEY_ALERTID, QueueMsgAdd);
    request.Set(QUEUEKEY_ALERTOBJECT, alert.As<cf::ISerializableObject>());
    return request;
}

CProperties EveryKindOfValue()
{
    const auto list = cf::CreateObjectList();
    list->Append(cf::CreateStringValue(L"text").Get());
    list->Append(cf::CreateNumberValue(7).Get());
    list->Append(cf::CreateBufferValue(AsBytes("bytes")).Get());
    list->Append(MakeEndedEvent(QueueMsgRemove).Collection());

    const CProperties values = CProperties::Create();
    DWORD key = 0;
    // The type of each value picks the type of its property, and the comma fold runs from left to
    // right, so the keys go from 1 for the bool to 15 for the list.
    const auto add = [&]<class... T>(const T&... value) { (values.Set(Property<T>{++key}, value), ...); };
    add(true, int8_t{-1}, uint8_t{2}, int16_t{-3}, uint16_t{4}, int32_t{-5}, DWORD{6}, int64_t{-7}, uint64_t{8}, 0.5,
        SYSTEMTIME{2026, 1}, std::string("narrow"), CStringW(L"wide"), cf::Bytes{1, 2, 3}, Ref<cf::IObject>(list));
    return values;
}

std::string Encoded(FrameKind kind, const CProperties& body)
{
    // Throws if the frame cannot be encoded, which ends the test before any fuzzing.
    return BytesOf(EncodeFrame({.kind = kind, .id = QueueMsgAdd}, body.Collection()).value());
}

// What was read can be written, and reads back as the same. Every alert that was made on the way is gone again.
bool CheckArchive(std::span<const BYTE> bytes)
{
    // Declared first so that it runs last, when the objects below have released their references;
    // declared later, it would count them as leaks. It also covers the early return.
    const ScopeExit checkCount([before = g_liveObjectCount.load()] { EXPECT_EQ(g_liveObjectCount, before); });
    CQueueClasses classes;
    const auto object = cf::LoadObject(bytes, &classes);
    if (!object)
        return false;

    const auto saved = cf::SaveObject(object.Get());
    const auto reloaded = saved ? cf::LoadObject(saved->View(), &classes) : nullptr;
    const auto savedAgain = reloaded ? cf::SaveObject(reloaded.Get()) : nullptr;
    // Compares the two savings with each other, not with the input, which may spell the same
    // object in another way.
    EXPECT_TRUE(savedAgain && std::ranges::equal(saved->View(), savedAgain->View()));
    EXPECT_FALSE(cf::LoadObject(bytes.first(bytes.size() - 1), &classes)) << "A truncated archive was accepted";
    return true;
}

// The frames of a stream that arrives in pieces of that size, put together again.
std::string Reassembled(std::string_view stream, size_t pieceSize, const std::function<void(const Frame&)>& onFrame)
{
    std::string frames;
    CFrameReader reader;
    // The piece size must not be 0, or the loop would not advance; an empty stream skips it
    // altogether.
    for (size_t at = 0; at < stream.size() && !reader.IsBroken(); at += pieceSize)
    {
        reader.Append(AsBytes(stream.substr(at, pieceSize)));
        // One piece can complete several frames, so the reader is drained before the next piece is
        // added.
        while (const auto frame = reader.Next())
        {
            frames.append(reinterpret_cast<const char*>(&frame->header), sizeof(frame->header));
            frames += BytesOf(frame->payload);
            onFrame(*frame);
        }
    }
    return frames;
}
} // namespace

TEST(Fuzz, QueueMessagesAndTheirArchives)
{
    const std::string add = Encoded(FrameKind::Request, AddRequest());
    const std::string values = Encoded(FrameKind::Event, EveryKindOfValue());
    const std::string reply = Encoded(FrameKind::Reply, {});

    Fuzz({add, values, reply + add + values}, [](std::string_view stream) {
        bool isAccepted = false;
        const auto check = [&](const Frame& frame) { isAccepted |= CheckArchive(frame.payload); };
        const std::string frames = Reassembled(stream, stream.size(), check);
        // Only a prefix, since the stream may end in an incomplete or broken frame.
        EXPECT_TRUE(stream.starts_with(frames));
        // Pieces from 1 byte up to the size of a header, so that headers and payloads arrive
        // split.
        EXPECT_EQ(Reassembled(stream, 1 + stream.size() % sizeof(FrameHeader), [](const Frame&) {}), frames);

        // An edit that changes the length seldom leaves the header's size right.
        if (frames.empty() && stream.size() > sizeof(FrameHeader))
            isAccepted = CheckArchive(AsBytes(stream.substr(sizeof(FrameHeader))));
        return isAccepted;
    });
}

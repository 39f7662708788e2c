#pragma once

#include <cf/Persist.h>

#include <optional>

namespace cf::ipc
{
// Each value also marks the version of the wire format.
enum class FrameKind : DWORD
{
    Request = 0x31435101,
    Reply,
    Event,
};

// On the wire it is followed by `size` bytes: the archive of the body, or none for a null body.
struct FrameHeader
{
    FrameKind kind;
    DWORD port;     // which of the client channels that share the connection
    DWORD sequence; // ties a reply to its request
    HRESULT result; // of a reply
    GUID id;        // of a request or an event
    DWORD size;
};

struct Frame
{
    FrameHeader header;
    std::span<const BYTE> payload;
};

// Fills in the size. Nothing when the body cannot be serialised.
std::optional<Bytes> EncodeFrame(FrameHeader header, IObject* body = nullptr);

// False when the payload is malformed.
bool DecodeBody(const Frame& frame, ISerializableFactory& classes, Ref<IObject>& body);

// Cuts a peer's stream of bytes into frames. It takes memory only for bytes that have really arrived.
class CFrameReader
{
public:
    void Append(std::span<const BYTE> bytes);

    // Valid until the next Append. Nothing while the frame is incomplete, and for good once the stream is broken.
    std::optional<Frame> Next() noexcept;
    bool IsBroken() const noexcept { return m_bBroken; }

private:
    Bytes m_bytes;
    size_t m_nConsumed = 0;
    bool m_bBroken = false;
};
} // namespace cf::ipc

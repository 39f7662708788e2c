#include "Frame.h"

#include <cstring>

namespace cf::ipc
{
namespace
{
static_assert(std::has_unique_object_representations_v<FrameHeader>, "Padding would leak to the peer");

bool IsWellFormed(const FrameHeader& header) noexcept
{
    return header.kind >= FrameKind::Request && header.kind <= FrameKind::Event && header.size <= MAX_ARCHIVE_SIZE;
}
} // namespace

std::optional<Bytes> EncodeFrame(FrameHeader header, IObject* body)
{
    const Ref<IBufferValue> archive = body ? SaveObject(body) : nullptr;
    if (body && !archive)
        return std::nullopt;

    const auto payload = archive ? archive->View() : std::span<const BYTE>();
    header.size = static_cast<DWORD>(payload.size());

    Bytes bytes(sizeof(header) + payload.size());
    std::memcpy(bytes.data(), &header, sizeof(header));
    std::ranges::copy(payload, bytes.begin() + sizeof(header));
    return bytes;
}

bool DecodeBody(const Frame& frame, ISerializableFactory& classes, Ref<IObject>& body)
{
    body = frame.payload.empty() ? nullptr : LoadObject(frame.payload, &classes);
    return body || frame.payload.empty();
}

void CFrameReader::Append(std::span<const BYTE> bytes)
{
    m_bytes.erase(m_bytes.begin(), m_bytes.begin() + static_cast<ptrdiff_t>(std::exchange(m_nConsumed, 0)));
    m_bytes.insert(m_bytes.end(), bytes.begin(), bytes.end());
}

std::optional<Frame> CFrameReader::Next() noexcept
{
    const auto unread = std::span<const BYTE>(m_bytes).subspan(m_nConsumed);
    FrameHeader header;
    if (unread.size() < sizeof(header))
        return std::nullopt;

    std::memcpy(&header, unread.data(), sizeof(header));
    m_bBroken = !IsWellFormed(header);
    if (m_bBroken || unread.size() - sizeof(header) < header.size)
        return std::nullopt;

    m_nConsumed += sizeof(header) + header.size;
    return Frame{header, unread.subspan(sizeof(header), header.size)};
}
} // namespace cf::ipc

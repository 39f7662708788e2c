#include "Pipe.h"

#include <cf/Guard.h>
#include <cf/Text.h>

#include <sddl.h>

namespace cf::ipc
{
namespace
{
constexpr ULONGLONG BUSY_PATIENCE_MS = 30'000;
constexpr DWORD BUSY_RETRY_MS = 250;

bool IsPlainInName(wchar_t character) noexcept
{
    return character < 0x80 && (iswalnum(character) || wcschr(L"-_{}", character));
}
} // namespace

CEndpoint::CEndpoint(const wchar_t* channel, Principal owner) : m_sChannel(channel), m_owner(std::move(owner)) {}

// Escaped, so that no channel's name can lead out of the pipes' folder.
CStringW CEndpoint::ObjectName() const
{
    CStringW name = L"CoreFrame.";
    for (const wchar_t character : m_sChannel.View())
        name.AppendFormat(IsPlainInName(character) ? L"%c" : L"%%%04X", character);
    return name;
}

CStringW CEndpoint::PipePath() const
{
    return L"\\\\.\\pipe\\" + ObjectName();
}

HRESULT CEndpoint::Claim(UniqueHandle& claim) const
{
    const CStringW name = L"Local\\" + ObjectName();
    UniqueHandle created(CreateMutexW(nullptr, FALSE, name));
    RETURN_LAST_ERROR_IF(!created || GetLastError() == ERROR_ALREADY_EXISTS);
    claim = std::move(created);
    return S_OK;
}

HRESULT CEndpoint::Listen(bool isFirst, UniqueHandle& pipe) const
{
    UniqueLocal<PSECURITY_DESCRIPTOR> ownerOnly;
    RETURN_LAST_ERROR_IF(!ConvertStringSecurityDescriptorToSecurityDescriptorW(
        Formatted(L"D:P(A;;GA;;;%s)", m_owner.userSid), SDDL_REVISION_1, ownerOnly.Put(), nullptr));
    SECURITY_ATTRIBUTES security = {sizeof(security), ownerOnly.Get(), FALSE};

    const CStringW path = PipePath();
    const DWORD openMode = PIPE_ACCESS_DUPLEX | FILE_FLAG_OVERLAPPED | (isFirst ? FILE_FLAG_FIRST_PIPE_INSTANCE : 0);
    pipe.Reset(CreateNamedPipeW(path, openMode, PIPE_TYPE_BYTE | PIPE_REJECT_REMOTE_CLIENTS, PIPE_UNLIMITED_INSTANCES,
                                PIPE_BUFFER_SIZE, PIPE_BUFFER_SIZE, 0, &security));
    RETURN_LAST_ERROR_IF(!pipe);
    return S_OK;
}

bool CEndpoint::AdmitsClient(HANDLE pipe) const
{
    return Admits(pipe, GetNamedPipeClientProcessId);
}

HRESULT CEndpoint::Connect(UniqueHandle& pipe) const
{
    // The server may learn who is calling, but never act in the caller's name.
    constexpr DWORD FLAGS = FILE_FLAG_OVERLAPPED | SECURITY_SQOS_PRESENT | SECURITY_IDENTIFICATION;

    const CStringW path = PipePath();
    for (const ULONGLONG deadline = GetTickCount64() + BUSY_PATIENCE_MS; GetTickCount64() < deadline;)
    {
        pipe.Reset(CreateFileW(path, GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, FLAGS, nullptr));
        if (pipe)
            return Admits(pipe.Get(), GetNamedPipeServerProcessId) ? S_OK : E_ACCESSDENIED;
        RETURN_HR_IF_EXPECTED(LastErrorResult(), GetLastError() != ERROR_PIPE_BUSY);
        WaitNamedPipeW(path, BUSY_RETRY_MS);
    }
    return TraceIfFailed(HR_TIMEOUT);
}

bool CEndpoint::Admits(HANDLE pipe, decltype(&GetNamedPipeClientProcessId) getPeerId) const
{
    ULONG processId = 0;
    if (getPeerId(pipe, &processId) && PrincipalOf(processId) == m_owner)
        return true;
    TraceWarning(L"Process %lu is refused on channel %s", processId, m_sChannel);
    return false;
}

CPipeOperation::~CPipeOperation()
{
    if (m_bPending)
    {
        CancelIoEx(m_hPipe, &m_overlapped);
        Finish();
    }
}

bool CPipeOperation::BeginAccept() noexcept
{
    return Began(ConnectNamedPipe(m_hPipe, Prepare()));
}

bool CPipeOperation::BeginRead(std::span<BYTE> buffer) noexcept
{
    return Began(ReadFile(m_hPipe, buffer.data(), static_cast<DWORD>(buffer.size()), nullptr, Prepare()));
}

bool CPipeOperation::BeginWrite(std::span<const BYTE> bytes) noexcept
{
    return Began(WriteFile(m_hPipe, bytes.data(), static_cast<DWORD>(bytes.size()), nullptr, Prepare()));
}

std::optional<DWORD> CPipeOperation::Finish() noexcept
{
    m_bPending = false;
    DWORD count = 0;
    return GetOverlappedResult(m_hPipe, &m_overlapped, &count, TRUE) ? std::optional(count) : std::nullopt;
}

OVERLAPPED* CPipeOperation::Prepare() noexcept
{
    m_overlapped = {.hEvent = m_done.Handle()};
    return &m_overlapped;
}

bool CPipeOperation::Began(BOOL completed) noexcept
{
    m_bPending = completed || GetLastError() == ERROR_IO_PENDING;
    return m_bPending;
}
} // namespace cf::ipc

/*
 * Runs scripts in the page of one window over the DevTools protocol, with its own small WebSocket
 * client on Winsock. Attach tries the browser folders of the window's process: Connect reads the
 * port and makes the upgrade, then AttachToPage finds the page and stores its session id. From
 * then on Call names that session in each command and blocks until the reply with the same id
 * arrives. Once the page or the connection has gone, Call shuts the socket down, so that later
 * calls fail too.
 */
#include "PageInspector.h"

#include <winsock2.h>

#include <sstream>

using nlohmann::json;

namespace
{
// WebSocket framing.
constexpr BYTE FINAL_FRAME = 0x80;
constexpr BYTE TEXT_FRAME = 0x01;
constexpr BYTE CLOSE_FRAME = 0x08;
constexpr BYTE MASKED = 0x80;
constexpr BYTE LENGTH_IN_2_BYTES = 126;
constexpr BYTE LENGTH_IN_8_BYTES = 127;

// Before any test runs, so that this process and those it starts use the inspected browser.
[[maybe_unused]] const BOOL g_browserChosen =
    SetEnvironmentVariableA("CRVHTML_BROWSER", TOCSIN_SOURCE_FOLDER "/tests/support/inspected-browser.sh");

// Lengths below 126 fit in the second byte; longer ones put a marker there and follow it with 2 or
// 8 bytes, highest first. A text of 300 bytes gives 0x81, 0xFE, 0x01, 0x2C and then the four mask
// bytes, which a client's frame must have.
std::string FrameHeader(size_t length)
{
    const int lengthBytes = length < LENGTH_IN_2_BYTES ? 0 : length <= USHRT_MAX ? 2 : 8;
    std::string header(1, static_cast<char>(FINAL_FRAME | TEXT_FRAME));
    header += static_cast<char>(MASKED | (lengthBytes == 0   ? length
                                          : lengthBytes == 2 ? LENGTH_IN_2_BYTES
                                                             : LENGTH_IN_8_BYTES));
    for (int index = lengthBytes - 1; index >= 0; --index)
        header += static_cast<char>(length >> (index * CHAR_BIT));

    // A mask of zeros leaves the text as it is.
    return header.append(sizeof(DWORD), '\0');
}
} // namespace

std::vector<CStringW> BrowserFolders(DWORD processId)
{
    std::vector<CStringW> folders;
    WIN32_FIND_DATAW entry;
    const UniqueFind search(FindFirstFileW(TempPath(Formatted(L"crvhtml-%lu-*", processId)), &entry));
    // The search gives bare names, so each needs the temporary folder put before it again.
    for (bool found = static_cast<bool>(search); found; found = FindNextFileW(search.Get(), &entry))
        folders.push_back(TempPath(entry.cFileName));
    return folders;
}

std::unique_ptr<CPageInspector> CPageInspector::Attach(HWND window)
{
    DWORD processId = 0;
    GetWindowThreadProcessId(window, &processId);
    for (const CStringW& folder : BrowserFolders(processId))
    {
        // A new inspector for each folder, so that a failed attempt takes its socket and session
        // with it.
        auto inspector = std::make_unique<CPageInspector>();
        if (inspector->Connect(folder) && inspector->AttachToPage(window))
            return inspector;
    }
    return nullptr;
}

CPageInspector::~CPageInspector()
{
    closesocket(m_nSocket);
}

bool CPageInspector::Connect(const CStringW& browserFolder)
{
    u_short port = 0;
    std::string path;
    // The file holds the port and then the path of the browser's WebSocket. Reading fails while
    // the browser has not written it yet.
    if (!(std::istringstream(ReadTestFile(browserFolder + LR"(\profile\DevToolsActivePort)")) >> port >> path))
        return false;

    WSADATA winsock;
    WSAStartup(WINSOCK_VERSION, &winsock);
    m_nSocket = WSASocketW(AF_INET, SOCK_STREAM, IPPROTO_TCP, nullptr, 0, WSA_FLAG_NO_HANDLE_INHERIT);
    // Without a time limit a silent browser would block recv, and the test, for ever.
    setsockopt(m_nSocket, SOL_SOCKET, SO_RCVTIMEO, reinterpret_cast<const char*>(&PATIENCE_MS), sizeof PATIENCE_MS);
    sockaddr_in address = {.sin_family = AF_INET, .sin_port = htons(port)};
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (connect(m_nSocket, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
        return false;

    const std::string request = "GET " + path +
                                " HTTP/1.1\r\nHost: 127.0.0.1\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
                                "Sec-WebSocket-Key: AAAAAAAAAAAAAAAAAAAAAA==\r\nSec-WebSocket-Version: 13\r\n\r\n";
    send(m_nSocket, request.data(), static_cast<int>(request.size()), 0);
    // Read byte by byte, so that nothing after the blank line is taken: it would belong to the
    // first frame.
    for (std::string response; !response.ends_with("\r\n\r\n");)
    {
        if (!Receive(response, 1))
            return false;
    }
    return true;
}

bool CPageInspector::AttachToPage(HWND window)
{
    // The page's address carries its window's handle in decimal: the window 0x1A2B has the page
    // that ends in "?window=6699".
    const std::string addressEnd = "?window=" + std::to_string(HandleToULong(window));
    // No session is set yet, so this goes to the browser itself rather than to a page.
    json targets = Call("Target.getTargets", json::object()).value_or(json::object());
    for (const json& target : targets["targetInfos"])
    {
        if (!target.value("url", "").ends_with(addressEnd))
            continue;
        const auto attached = Call("Target.attachToTarget", {{"targetId", target["targetId"]}, {"flatten", true}});
        m_sSession = attached ? attached->value("sessionId", "") : "";
        // Enabled so that the browser reports Inspector.targetCrashed, which ends the wait in
        // Call.
        return !m_sSession.empty() && Call("Inspector.enable", json::object());
    }
    return false;
}

std::optional<json> CPageInspector::Evaluate(const std::string& script)
{
    auto answer = Call("Runtime.evaluate", {{"expression", script}, {"returnByValue", true}, {"awaitPromise", true}});
    if (!answer)
        return std::nullopt;
    if (answer->contains("exceptionDetails"))
    {
        ADD_FAILURE() << script << "\nthrew " << (*answer)["result"]["description"];
        return std::nullopt;
    }
    // A script whose result has no value, such as undefined, gives a JSON null here, not an empty
    // optional.
    return std::make_optional<json>(std::move((*answer)["result"]["value"]));
}

void CPageInspector::Crash()
{
    Call("Page.crash", json::object());
}

std::optional<json> CPageInspector::Call(const char* method, json parameters)
{
    json command = {{"id", ++m_nLastCall}, {"method", method}, {"params", std::move(parameters)}};
    if (!m_sSession.empty())
        command["sessionId"] = m_sSession;
    if (!SendMessageText(command.dump()))
        return std::nullopt;

    // Events and replies to other commands are passed over. An error reply gives nothing but
    // leaves the connection usable; the breaks and a failed read end it.
    while (const auto text = ReceiveMessageText())
    {
        json message = json::parse(*text, nullptr, false);
        if (message.is_discarded() || message["method"] == "Inspector.targetCrashed" ||
            message["method"] == "Target.detachedFromTarget")
            break;
        if (message["id"] == m_nLastCall)
            return message.contains("result") ? std::make_optional<json>(std::move(message["result"])) : std::nullopt;
    }
    shutdown(m_nSocket, SD_BOTH);
    return std::nullopt;
}

bool CPageInspector::SendMessageText(const std::string& text) const
{
    const std::string frame = FrameHeader(text.size()) + text;
    return send(m_nSocket, frame.data(), static_cast<int>(frame.size()), 0) == static_cast<int>(frame.size());
}

std::optional<std::string> CPageInspector::ReceiveMessageText() const
{
    for (std::string text;;)
    {
        std::string header;
        if (!Receive(header, 2) || (header[0] & CLOSE_FRAME))
            return std::nullopt;

        size_t length = static_cast<BYTE>(header[1]);
        if (length >= LENGTH_IN_2_BYTES)
        {
            std::string bytes;
            // The marker is swapped for 0 before the real length is built up from its bytes: 0x01,
            // 0x2C becomes 1 * 256 + 44 = 300.
            Receive(bytes, std::exchange(length, 0) == LENGTH_IN_2_BYTES ? 2 : 8);
            for (const BYTE byte : bytes)
                length = length << CHAR_BIT | byte;
        }
        // Appended, since a message may come in several frames, of which the last has FINAL_FRAME.
        if (!Receive(text, length))
            return std::nullopt;
        if (header[0] & FINAL_FRAME)
            return text;
    }
}

// Appends exactly `count` bytes.
bool CPageInspector::Receive(std::string& bytes, size_t count) const
{
    bytes.resize(bytes.size() + count);
    for (int received = 0; count != 0; count -= received)
    {
        // Writes at the first byte still missing: with 10 wanted and 4 received, that is 6 before
        // the end. A result of 0 means that the browser closed the connection, a negative one an
        // error or the time limit.
        received = recv(m_nSocket, bytes.data() + bytes.size() - count, static_cast<int>(count), 0);
        if (received <= 0)
            return false;
    }
    return true;
}

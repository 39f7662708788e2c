/*
 * Turns operations on page elements into script calls and brings back their answers. Each call is
 * a JSON array of operation, element and arguments, which is either evaluated at once or, for Tell
 * on the window's thread, gathered in the session. Ask waits for its answer; AskQuestion builds on
 * it and, when the page function gives a promise, waits once more in AwaitPromise.
 */
#include "PageChannel.h"

#include "LivePage.h"
#include "MessagePump.h"

namespace
{
Json Call(const char* operation, ElementHandle element, Json::array_t arguments)
{
    // The operation and the handle go in front: "setText" on element 5 with ["a"] becomes
    // ["setText",5,"a"].
    arguments.insert(arguments.begin(), {operation, element});
    return arguments;
}

Json Evaluation(const char* operation, ElementHandle element, Json::array_t arguments)
{
    // The array is spread into parameters, as in crvRun(...["setText",5,"a"]), and the result is
    // returned as JSON instead of a reference to an object in the page.
    return {{"expression", "crvRun(..." + ToJsonText(Call(operation, element, std::move(arguments))) + ")"},
            {"returnByValue", true}};
}

HRESULT TakeAnswer(Reply& reply, Json& answer)
{
    RETURN_IF_FAILED_EXPECTED(reply.Wait());
    // A result without a value, such as undefined, becomes null here.
    answer = std::move(reply.result["result"]["value"]);
    return S_OK;
}
} // namespace

CPageChannel::CPageChannel(std::shared_ptr<CPageSession> session, HWND window) noexcept
    : m_spSession(std::move(session)), m_hWnd(window)
{
}

// The dialog's thread sends what it gathered before it sends anything else, and whenever its window handles a
// message; the wake-up is for a thread that told the page something outside a message.
HRESULT CPageChannel::Tell(const char* operation, ElementHandle element, Json::array_t arguments)
{
    // Read once, since the handle can be cleared from another thread between two reads.
    const HWND window = Window();
    if (!window || GetWindowThreadProcessId(window, nullptr) != GetCurrentThreadId())
        return m_spSession->Send("Runtime.evaluate", Evaluation(operation, element, std::move(arguments)));

    bool first = false;
    RETURN_IF_FAILED_EXPECTED(m_spSession->Gather(Call(operation, element, std::move(arguments)), first));
    if (first)
        PostMessageW(window, CLivePage::WakeMessage(), 0, 0);
    return S_OK;
}

HRESULT CPageChannel::Ask(const char* operation, ElementHandle element, Json::array_t arguments, Json& answer)
{
    const auto reply = m_spSession->Request("Runtime.evaluate", Evaluation(operation, element, std::move(arguments)));
    return TakeAnswer(*reply, answer);
}

HRESULT CPageChannel::AskQuestion(ElementHandle element, const char* function, Json arguments, Json& answer)
{
    RETURN_HR_IF_EXPECTED(HTMLERR_PAGE_GONE, !Window());

    Json outcome;
    HRESULT result = Ask("callForResult", element, {function, std::move(arguments)}, outcome);
    if (SUCCEEDED(result) && outcome.contains("promise"))
        result = AwaitPromise(outcome["promise"], answer);
    else if (SUCCEEDED(result))
        answer = std::move(outcome["value"]);

    // Only the page's own script can make a question fail.
    if (SUCCEEDED(result) || result == DISP_E_EXCEPTION)
        return result;
    // A question that was withdrawn, or whose page was lost while it waited, also ends here, so
    // the caller still gets a usable value.
    answer = false;
    return S_FALSE;
}

HRESULT CPageChannel::AwaitPromise(const Json& promise, Json& answer)
{
    Json evaluation = Evaluation("settled", ElementHandle::Page, Json::array_t{promise});
    evaluation["awaitPromise"] = true;
    const auto reply = m_spSession->Request("Runtime.evaluate", std::move(evaluation));

    // Only the window's own thread has to keep handling messages; any other just blocks in
    // TakeAnswer.
    if (GetWindowThreadProcessId(Window(), nullptr) == GetCurrentThreadId())
    {
        // A withdrawal made before this question must not end it.
        m_withdrawn.Reset();
        PumpMessagesUntil({reply->arrived.Handle(), m_withdrawn.Handle()});
        // The arrival decides, so an answer that came together with a withdrawal is still used.
        RETURN_HR_IF_EXPECTED(E_ABORT, !reply->arrived.IsSet());
    }
    return TakeAnswer(*reply, answer);
}

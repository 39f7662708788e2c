#pragma once

#include <cf/Result.h>
#include <cf/Trace.h>

#include <type_traits>
#include <utility>

namespace cf
{
enum class ExceptionKind
{
    None = 0,
    Standard = 15,
    BadException,
    BadCast,
    BadTypeid,
    BadAlloc,
    ComError,
    AtlException,
    Char,
    UnsignedChar,
    Short,
    UnsignedShort,
    Int,
    UnsignedInt,
    Long,
    UnsignedLong,
    NarrowText,
    WideText,
    Unknown,
};

// What a guard caught and where. It allocates nothing, because most often it is memory that ran out.
class CExceptionInfo
{
public:
    // Call inside a catch handler: records the exception being handled and traces it.
    void RecordCurrent(const std::source_location& where) noexcept;

    bool HasException() const noexcept { return m_eKind != ExceptionKind::None; }
    ExceptionKind GetKind() const noexcept { return m_eKind; }
    const wchar_t* GetErrorText() const noexcept { return m_szText; }

private:
    void Classify() noexcept;
    void Record(ExceptionKind kind, const wchar_t* format, ...) noexcept;

    ExceptionKind m_eKind = ExceptionKind::None;
    wchar_t m_szText[256] = {};
};
} // namespace cf

// Runs the body and lets no exception out: one that is thrown is traced, and `onException` is the answer.
template <class Result, class Body>
Result Guarded(Result onException, Body&& body, std::source_location where = std::source_location::current()) noexcept
    requires std::is_invocable_v<Body>
{
    try
    {
        return std::forward<Body>(body)();
    }
    catch (...)
    {
        cf::CExceptionInfo().RecordCurrent(where);
        return onException;
    }
}

// The same with the usual answer: E_OUTOFMEMORY for an HRESULT, otherwise false, zero, null or empty.
template <class Body>
auto Guarded(Body&& body, std::source_location where = std::source_location::current()) noexcept
{
    using Result = std::remove_cvref_t<std::invoke_result_t<Body>>;
    if constexpr (std::is_void_v<Result>)
        Guarded(false, [&] { return std::forward<Body>(body)(), true; }, where);
    else if constexpr (std::is_same_v<Result, HRESULT>)
        return Guarded(E_OUTOFMEMORY, std::forward<Body>(body), where);
    else
        return Guarded(Result{}, std::forward<Body>(body), where);
}

// Runs a step when the scope is left, on every road.
template <class Step>
class [[nodiscard]] ScopeExit
{
public:
    explicit ScopeExit(Step step) noexcept : m_step(std::move(step)) {}
    ~ScopeExit() { Guarded(m_step); }

    ScopeExit(const ScopeExit&) = delete;
    ScopeExit& operator=(const ScopeExit&) = delete;

private:
    Step m_step;
};

#define RETURN_IF_FAILED_EXPECTED(...)                                                                                 \
    do                                                                                                                 \
    {                                                                                                                  \
        if (const HRESULT failure_ = (__VA_ARGS__); FAILED(failure_))                                                  \
            return failure_;                                                                                           \
    } while (false)

#define RETURN_HR_IF_EXPECTED(result, ...)                                                                             \
    do                                                                                                                 \
    {                                                                                                                  \
        if (__VA_ARGS__)                                                                                               \
            return HRESULT(result);                                                                                    \
    } while (false)

// These trace the failure with its file and line. The _EXPECTED forms are for absences that are no errors.
#define RETURN_IF_FAILED(...) RETURN_IF_FAILED_EXPECTED(TraceIfFailed(__VA_ARGS__))
#define RETURN_HR_IF(result, ...) RETURN_HR_IF_EXPECTED(TraceIfFailed(result), __VA_ARGS__)
#define RETURN_LAST_ERROR_IF(...) RETURN_HR_IF(LastErrorResult(), __VA_ARGS__)

#include <cf/Guard.h>

#include <atlexcept.h>

#include <comdef.h>

#include <cstdarg>
#include <cstdio>
#include <exception>
#include <iterator>
#include <typeinfo>

namespace cf
{
void CExceptionInfo::RecordCurrent(const std::source_location& where) noexcept
{
    Classify();
    TraceError({L"caught %s", where}, GetErrorText());
}

void CExceptionInfo::Classify() noexcept
{
    using enum ExceptionKind;

    // clang-format off
    try { throw; }
    catch (const _com_error& e)         { Record(ComError, L"_com_error: %s", e.ErrorMessage()); }
    catch (const CAtlException& e)      { Record(AtlException, L"CAtlException: 0x%08X", e.m_hr); }
    catch (const std::bad_cast& e)      { Record(BadCast, L"std::bad_cast: %hs", e.what()); }
    catch (const std::bad_typeid& e)    { Record(BadTypeid, L"std::bad_typeid: %hs", e.what()); }
    catch (const std::bad_alloc& e)     { Record(BadAlloc, L"std::bad_alloc: %hs", e.what()); }
    catch (const std::bad_exception& e) { Record(BadException, L"std::bad_exception: %hs", e.what()); }
    catch (const std::exception& e)     { Record(Standard, L"std::exception: %hs", e.what()); }
    catch (char value)                  { Record(Char, L"char: %c", value); }
    catch (unsigned char value)         { Record(UnsignedChar, L"unsigned char: %u", value); }
    catch (short value)                 { Record(Short, L"short: %d", value); }
    catch (unsigned short value)        { Record(UnsignedShort, L"unsigned short: %u", value); }
    catch (int value)                   { Record(Int, L"int: %d", value); }
    catch (unsigned int value)          { Record(UnsignedInt, L"unsigned int: %u", value); }
    catch (long value)                  { Record(Long, L"long: %ld", value); }
    catch (unsigned long value)         { Record(UnsignedLong, L"unsigned long: %lu", value); }
    catch (const char* text)            { Record(NarrowText, L"LPCSTR: %hs", text); }
    catch (const wchar_t* text)         { Record(WideText, L"LPCWSTR: %s", text); }
    catch (...)                         { Record(Unknown, L"an exception of unknown type"); }
    // clang-format on
}

void CExceptionInfo::Record(ExceptionKind kind, const wchar_t* format, ...) noexcept
{
    m_eKind = kind;
    va_list arguments;
    va_start(arguments, format);
    _vsnwprintf(m_szText, std::size(m_szText) - 1, format, arguments);
    va_end(arguments);
}
} // namespace cf

#include "Principal.h"

#include <cf/Handle.h>

#include <sddl.h>

namespace cf::ipc
{
namespace
{
struct UserInformation
{
    TOKEN_USER user;
    BYTE sid[SECURITY_MAX_SID_SIZE];
};

template <class T>
bool ReadToken(const UniqueHandle& token, TOKEN_INFORMATION_CLASS what, T& out) noexcept
{
    DWORD size = 0;
    return GetTokenInformation(token.Get(), what, &out, sizeof(out), &size);
}
} // namespace

std::optional<Principal> PrincipalOf(DWORD processId)
{
    const UniqueHandle process(OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId));
    UniqueHandle token;
    if (!process || !OpenProcessToken(process.Get(), TOKEN_QUERY, token.Put()))
        return std::nullopt;

    UserInformation information;
    DWORD session = 0;
    UniqueLocal<wchar_t*> sid;
    if (!ReadToken(token, TokenUser, information) || !ReadToken(token, TokenSessionId, session) ||
        !ConvertSidToStringSidW(information.user.User.Sid, sid.Put()))
        return std::nullopt;
    return Principal{sid.Get(), session};
}
} // namespace cf::ipc

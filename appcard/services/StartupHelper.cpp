/*
 * Searches the registry's Run keys, and then the startup folders, for an entry that starts one
 * file, and posts the answer to a window. CStartupHelper::Run takes the path from the card under
 * the lock and builds a CStartupSearch, which does the slow work without it. The search compares
 * paths as text without regard to case, after splitting commands and following links. It looks at
 * the stop event before each registry value and folder entry, and a stopped search posts nothing.
 */
#include "appcard/services/StartupHelper.h"

#include "module/TextUtilities.h"
#include "tocsin/CardProperties.h"
#include "tocsin/WindowMessages.h"

#include <cf/Paths.h>

#include <shellapi.h>
#include <shlobj.h>
#include <shlwapi.h>

namespace
{
constexpr const wchar_t* PROGRAM_EXTENSIONS[] = {L".exe", L"com", L"cmd", L"bat", L"sys", L"pif"};
constexpr const wchar_t* LINK_EXTENSION = L".lnk";

enum class RunRoot
{
    Machine,
    User,
};

struct RunKey
{
    RunRoot root;
    const wchar_t* name;
};

constexpr const wchar_t* RUN_KEY_PARENT = LR"(SOFTWARE\Microsoft\Windows\CurrentVersion)";
// In the order of the search: the machine's keys, then the user's.
constexpr RunKey RUN_KEYS[] = {
    {RunRoot::Machine, L"Run"},
    {RunRoot::Machine, L"RunOnce"},
    {RunRoot::Machine, LR"(RunOnceEx\0001)"},
    {RunRoot::Machine, L"RunServices"},
    {RunRoot::Machine, L"RunServicesOnce"},
    {RunRoot::Machine, LR"(Policies\Explorer\Run)"},
    {RunRoot::User, L"Run"},
    {RunRoot::User, L"RunOnce"},
    {RunRoot::User, L"RunServices"},
    {RunRoot::User, L"RunServicesOnce"},
    {RunRoot::User, LR"(Policies\Explorer\Run)"},
};
// The first must stay 0, the view of the process's own bitness, because on 32-bit Windows it is
// the only one used.
constexpr REGSAM REGISTRY_VIEWS[] = {0, KEY_WOW64_32KEY, KEY_WOW64_64KEY};
constexpr int STARTUP_FOLDERS[] = {CSIDL_STARTUP, CSIDL_COMMON_STARTUP};

bool ContainsNoCase(const CStringW& text, const wchar_t* part)
{
    return StrStrIW(text, part) != nullptr;
}

CStringW Expanded(const CStringW& text)
{
    CStringW expanded;
    // This call only measures, and the size includes the terminating null, from which
    // ReleaseBuffer then takes the length.
    const DWORD size = ExpandEnvironmentStringsW(text, nullptr, 0);
    ExpandEnvironmentStringsW(text, expanded.GetBuffer(static_cast<int>(size)), size);
    expanded.ReleaseBuffer();
    return expanded;
}

// The command of a value; empty for one that is no text or cannot be read, nothing after the last value.
std::optional<CStringW> CommandAt(HKEY key, DWORD index)
{
    DWORD count = 0;
    DWORD nameLength = 0;
    DWORD size = 0;
    // The longest name and the largest data of the key size both buffers, so a single read of the
    // value is enough.
    if (RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &count, &nameLength, &size, nullptr,
                         nullptr) != ERROR_SUCCESS ||
        index >= count)
        return std::nullopt;

    CStringW name;
    std::vector<BYTE> data(size);
    DWORD type = REG_NONE;
    // The length from the query leaves out the terminating null, but RegEnumValueW needs room for
    // it: a longest name of 7 characters makes a buffer of 8.
    wchar_t* nameBuffer = name.GetBuffer(static_cast<int>(++nameLength));
    const LSTATUS status = RegEnumValueW(key, index, nameBuffer, &nameLength, nullptr, &type, data.data(), &size);
    // Empty text, unlike nothing, lets the caller go on to the next value.
    if (status != ERROR_SUCCESS || (type != REG_SZ && type != REG_EXPAND_SZ))
        return CStringW();

    // By now `size` is the number of bytes read, which can be less than the buffer made for the
    // largest value.
    const CStringW command = TextOfRegistryValue(std::span(data).first(size));
    return type == REG_EXPAND_SZ ? Expanded(command) : command;
}

// Empty when the link is broken.
CStringW LinkTarget(const CStringW& linkPath)
{
    Ref<IShellLinkW> link;
    Ref<IPersistFile> file;
    // Zeroed, so that a failure before GetPath leaves an empty target.
    wchar_t target[MAX_PATH] = {};
    // COM must be initialized on the calling thread, or the link object cannot be created.
    if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW, link.PutVoid())) ||
        FAILED(link->QueryInterface(IID_IPersistFile, file.PutVoid())) || FAILED(file->Load(linkPath, STGM_READ)) ||
        FAILED(link->GetPath(target, MAX_PATH, nullptr, SLGP_RAWPATH)))
        TraceWarning(L"The link %s cannot be read", linkPath);
    // SLGP_RAWPATH gives the path as it is stored, possibly with environment variables, so these
    // are expanded here.
    return Expanded(target);
}

// One search for one file. Once it is asked to stop, it finds nothing more.
class CStartupSearch
{
public:
    CStartupSearch(CStringW path, const cf::CEvent& stop) : m_sPath(std::move(path)), m_stop(stop)
    {
        m_parts.Set(m_sPath);
    }

    bool IsProgram() const
    {
        // An entry need only occur somewhere in the extension, in either case, so L"com" also
        // matches "COM".
        return std::ranges::any_of(PROGRAM_EXTENSIONS,
                                   [&](auto* known) { return ContainsNoCase(m_parts.GetExtension(), known); });
    }

    bool IsInRegistry() const
    {
        const auto views = std::span(REGISTRY_VIEWS).first(cf::Is64BitWindows() ? std::size(REGISTRY_VIEWS) : 1);
        // With three views and eleven keys, up to 33 keys are opened on 64-bit Windows; the first
        // match ends the search.
        return std::ranges::any_of(views, [&](REGSAM view) {
            return std::ranges::any_of(RUN_KEYS, [&](const RunKey& key) { return IsInKey(key, view); });
        });
    }

    // Nothing when a folder cannot be located.
    std::optional<bool> IsInStartupFolders() const
    {
        bool found = false;
        for (const int folderId : STARTUP_FOLDERS)
        {
            wchar_t folder[MAX_PATH];
            // With CSIDL_FLAG_DONT_VERIFY a folder that does not exist still yields its path, and
            // then simply has no entries.
            if (FAILED(TraceIfFailed(
                    SHGetFolderPathW(nullptr, folderId | CSIDL_FLAG_DONT_VERIFY, nullptr, SHGFP_TYPE_CURRENT, folder))))
                return std::nullopt;
            // After a hit the next folder is no longer searched, but it is still located, so a
            // failure there turns the whole answer into nothing.
            found = found || IsInFolder(folder);
        }
        return found;
    }

private:
    bool IsInKey(const RunKey& runKey, REGSAM view) const
    {
        const HKEY root = runKey.root == RunRoot::Machine ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER;
        UniqueRegistryKey key;
        RegOpenKeyExW(root, cf::JoinPath(RUN_KEY_PARENT, runKey.name), 0, KEY_QUERY_VALUE | view, key.Put());
        // A key that cannot be opened stays empty and counts as one without a match.
        for (DWORD index = 0; key && !m_stop.IsSet(); ++index)
        {
            const auto command = CommandAt(key.Get(), index);
            // Past the last value there is no command, which gives false; a command that matches
            // gives true.
            if (!command || IsStartedBy(*command))
                return command.has_value();
        }
        return false;
    }

    // An unquoted path with blanks falls into several arguments, so each run of leading arguments is tried.
    bool IsStartedBy(const CStringW& command) const
    {
        // An empty command line would be split into this process's own path.
        if (command.IsEmpty() || IsTheFile(command))
            return !command.IsEmpty();

        int count = 0;
        const UniqueLocal<wchar_t**> arguments(CommandLineToArgvW(command, &count));
        CStringW program;
        // Grows `program` by one argument at a time: C:\My Apps\a.exe /tray is tried as "C:\My"
        // and then as "C:\My Apps\a.exe", which matches before "/tray" is added.
        return std::any_of(arguments.Get(), arguments.Get() + count, [&](const wchar_t* argument) {
            program.AppendFormat(program.IsEmpty() ? L"%s" : L" %s", argument);
            return IsTheFile(program);
        });
    }

    bool IsInFolder(const CStringW& folder) const
    {
        WIN32_FIND_DATAW entry;
        const UniqueFind search(FindFirstFileW(cf::JoinPath(folder, L"*"), &entry));
        // FindFirstFileW has already filled in the first entry, so the body runs before
        // FindNextFileW is called.
        for (bool more = static_cast<bool>(search); more && !m_stop.IsSet(); more = FindNextFileW(search.Get(), &entry))
        {
            if (!(entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) &&
                IsEntryFor(cf::JoinPath(folder, entry.cFileName)))
                return true;
        }
        return false;
    }

    bool IsEntryFor(const CStringW& entryPath) const
    {
        // The file name anywhere in the entry's path is enough. Only when it is missing is a link
        // opened and its target compared.
        return ContainsNoCase(entryPath, m_parts.GetFileName()) ||
               (ContainsNoCase(PathFindExtensionW(entryPath), LINK_EXTENSION) && IsTheFile(LinkTarget(entryPath)));
    }

    bool IsTheFile(const CStringW& path) const { return m_sPath.CompareNoCase(path) == 0; }

    const CStringW m_sPath;
    // Held by reference, so the event must outlive the search.
    const cf::CEvent& m_stop;
    cf::CPathParts m_parts;
};
} // namespace

HRESULT CStartupHelper::SetCollection(const CProperties& card)
{
    const cf::CSyncLock lock(m_lock);
    // A null card is stored before it is reported, so it replaces the earlier one.
    m_card = card;
    RETURN_HR_IF(E_POINTER, !card);
    return S_OK;
}

void CStartupHelper::Run(const cf::CEvent& stop)
{
    cf::CSyncLock lock(m_lock);
    const CStartupSearch search(m_card.GetOrDefault(CARDPROP_FILEPATH), stop);
    // The search has its own copy of the path, so SetCollection need not wait while the registry
    // and the disk are read.
    lock.Unlock();
    if (!search.IsProgram())
        return;

    const auto startsAtLogon = search.IsInRegistry() ? true : search.IsInStartupFolders();
    // This tests whether there is an answer, not what it is: false is posted as 0. After a stop
    // the answer may rest on half a search, so it is dropped.
    if (startsAtLogon && !stop.IsSet())
        PostMessageW(m_hWnd, RWM_STARTUPCHECKRESULT, 0, *startsAtLogon);
}

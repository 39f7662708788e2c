/*
 * Expands %NAME% variables in paths and finds files in per-language folders. Expand and ValueOf
 * call each other until the text holds no more variables, with environment variables able to
 * override the built-in defaults. One undefined variable makes the whole expansion fail, which
 * callers see as null.
 */
#include <cf/CfLib.h>
#include <cf/Guard.h>
#include <cf/Paths.h>
#include <cf/Text.h>

#include <algorithm>

namespace cf
{
namespace
{
struct PathVariable
{
    const wchar_t* name;
    // May contain variables itself; null stands for the folder of this module.
    const wchar_t* defaultValue;
};

// Defaults build on one another and must not form a circle, or the expansion would never end. With
// CFROOT at C:\App, DATADIR becomes %INSTALLDIR%\data and then C:\App\data.
constexpr PathVariable PATH_VARIABLES[] = {
    {L"CFROOT", nullptr}, // this library's own folder
    {L"INSTALLDIR", L"%CFROOT%"},
    {L"INSTALLDIR64", L"%INSTALLDIR%"},
    {L"MUIDIR", L"%INSTALLDIR%\\MUI"},
    {L"BRANDINGDIR", L"%INSTALLDIR%\\Branding"},
    {L"DATADIR", L"%INSTALLDIR%\\data"},
    {L"CFDATA", L"%DATADIR%"},
    {L"CFSETDB", L"settings"},
    {L"APPID", L"Corvan.GuardSuite"},
};

// As an override this makes a variable undefined, whereas an unset or empty one leaves the default
// in force.
constexpr const wchar_t* UNDEFINED_VALUE = L"-";
constexpr const wchar_t* FALLBACK_LANGUAGE = L"en-US";

std::optional<CStringW> Expand(const CStringW& text);

std::optional<CStringW> EnvironmentValue(const CStringW& name)
{
    const DWORD size = GetEnvironmentVariableW(name, nullptr, 0);
    // The size includes the terminator, so 0 means not set and 1 means empty.
    if (size <= 1)
        return std::nullopt;

    CStringW value;
    GetEnvironmentVariableW(name, value.GetBuffer(static_cast<int>(size)), size);
    value.ReleaseBuffer();
    return value.TrimRight(L"\\");
}

std::optional<CStringW> ValueOf(const CStringW& name)
{
    const auto* variable =
        std::ranges::find_if(PATH_VARIABLES, [&](const auto& known) { return name.CompareNoCase(known.name) == 0; });
    if (variable == std::end(PATH_VARIABLES))
        return std::nullopt;
    // Answered before the environment is looked at, so CFROOT cannot be overridden.
    if (!variable->defaultValue)
        return GetModuleDirectory(ThisModule());

    const auto overridden = EnvironmentValue(L"CF_" + name);
    if (!overridden)
        return Expand(variable->defaultValue);
    // An override is taken literally; variables inside it are not expanded.
    return *overridden == UNDEFINED_VALUE ? std::nullopt : overridden;
}

std::optional<CStringW> Expand(const CStringW& text)
{
    const int open = text.Find(L'%');
    const int close = open < 0 ? -1 : text.Find(L'%', open + 1);
    // Without a closing percent sign the text is kept as it is, so "100%" passes unchanged. "%%"
    // is no escape: its empty name is unknown and the expansion fails.
    if (close < 0)
        return text;

    const auto value = ValueOf(text.Mid(open + 1, close - open - 1));
    const auto rest = Expand(text.Mid(close + 1));
    return value && rest ? std::optional(text.Left(open) + *value + *rest) : std::nullopt;
}

std::vector<CStringW> LanguageFolders()
{
    wchar_t name[LOCALE_NAME_MAX_LENGTH] = {};
    LCIDToLocaleName(GetUserDefaultUILanguage(), name, LOCALE_NAME_MAX_LENGTH, 0);

    std::vector<CStringW> folders;
    // Goes from specific to general: uz-Latn-UZ, uz-Latn, uz. Without a hyphen ReverseFind gives
    // -1, Left returns an empty string and the loop ends.
    for (CStringW language = name; !language.IsEmpty(); language = language.Left(language.ReverseFind(L'-')))
        folders.push_back(language);
    // The empty name stands for the base folder itself and comes last.
    folders.insert(folders.end(), {FALLBACK_LANGUAGE, L""});
    return folders;
}

IValueObject* AsValue(const std::optional<CStringW>& text)
{
    return text ? CfCreateStringValue(*text) : nullptr;
}
} // namespace
} // namespace cf

cf::IValueObject* CfExpandPathVariable(const wchar_t* text)
{
    return text ? Guarded([&] { return cf::AsValue(cf::Expand(text)); }) : nullptr;
}

cf::IValueObject* CfGetFrameworkDirectory()
{
    return CfExpandPathVariable(L"%CFROOT%");
}

cf::IValueObject* CfFindLocalizedFile(const wchar_t* folder, const wchar_t* fileName, LANGID* language)
{
    return Guarded([&]() -> cf::IValueObject* {
        for (const CStringW& name : cf::LanguageFolders())
        {
            const CStringW path = cf::JoinPath(cf::JoinPath(folder, name), fileName);
            const DWORD attributes = GetFileAttributesW(path);
            // A folder that happens to have the file's name does not count as a match.
            if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY))
                continue;
            // Set only when a file is found, and neutral for one in the base folder.
            if (language)
                *language = name.IsEmpty() ? LANG_NEUTRAL : LANGIDFROMLCID(LocaleNameToLCID(name, 0));
            return CfCreateStringValue(path);
        }
        return nullptr;
    });
}

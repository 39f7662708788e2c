// A host that does not import cfLib.dll itself and has no installation on its search path. It loads the library
// that its first argument names, from the folder that the second names when there is one, and prints the answer of
// GetFactory, the framework's path and the root of the settings.

#include <cf/Handle.h>
#include <cf/Values.h>

#include <cstdio>

int wmain(int count, wchar_t** arguments)
{
    SetEnvironmentVariableW(L"PATH", nullptr);
    if (count > 2 && !SetCurrentDirectoryW(arguments[2]))
        return EXIT_FAILURE;
    const UniqueModule library(LoadLibraryW(arguments[1]));
    if (!library)
        return EXIT_FAILURE;

    Ref<cf::IObjectFactory> factory;
    printf("%08lX\n", cf::GetExport<cf::GetFactoryFunction>(library.Get(), "GetFactory")(&NULL_ID, &factory));

    if (const HMODULE framework = GetModuleHandleW(L"cfLib.dll"))
    {
        constexpr WORD GET_SETTINGS_ROOT = 17;
        const auto getRoot =
            cf::GetExport<cf::IValueObject* (*)(DWORD*)>(framework, MAKEINTRESOURCEA(GET_SETTINGS_ROOT));
        wchar_t path[MAX_PATH] = {};
        GetModuleFileNameW(framework, path, MAX_PATH);
        printf("%ls\n%s\n", path, Ref<cf::IValueObject>::Adopt(getRoot(nullptr))->GetNarrowText());
    }
    return EXIT_SUCCESS;
}

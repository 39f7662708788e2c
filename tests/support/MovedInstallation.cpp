/*
 * Builds a second installation in a folder and points CF_INSTALLDIR at it until the object is
 * destroyed. The constructor walks InstalledFiles and hard-links each file, copying where no link
 * can be made, such as onto another volume. The destructor clears the variable but leaves the
 * files.
 */
#include "MovedInstallation.h"

#include "TestSupport.h"

#include <filesystem>

CMovedInstallation::CMovedInstallation(const CStringW& folder, std::optional<Replacement> replacement)
{
    const std::filesystem::path stage = cf::GetFrameworkDirectory()->GetString();
    for (const std::filesystem::path& relative : InstalledFiles())
    {
        const std::filesystem::path source = stage / relative;
        const std::filesystem::path target = folder.GetString() / relative;
        std::filesystem::create_directories(target.parent_path());
        // A link would share the installed file, which a copy over it would change.
        if (replacement && relative == replacement->name)
            EXPECT_TRUE(CopyFileW(replacement->file, target.c_str(), TRUE)) << ToUtf8(replacement->name);
        else
            EXPECT_TRUE(CreateHardLinkW(target.c_str(), source.c_str(), nullptr) ||
                        CopyFileW(source.c_str(), target.c_str(), TRUE));
    }
    // Set last, when the folder is filled; processes started from now on inherit it.
    SetEnvironmentVariableW(L"CF_INSTALLDIR", folder);
}

CMovedInstallation::~CMovedInstallation()
{
    SetEnvironmentVariableW(L"CF_INSTALLDIR", nullptr);
}

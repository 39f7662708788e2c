#include "MovedInstallation.h"

#include "TestSupport.h"

#include <filesystem>

CMovedInstallation::CMovedInstallation(const CStringW& folder, std::optional<Replacement> replacement)
{
    const std::filesystem::path stage = cf::GetFrameworkDirectory()->GetString();
    for (const auto& entry : std::filesystem::recursive_directory_iterator(stage))
    {
        const std::filesystem::path relative = entry.path().lexically_relative(stage);
        const std::filesystem::path target = folder.GetString() / relative;
        std::filesystem::create_directories(target.parent_path());
        // A link would share the installed file, which a copy over it would change.
        if (replacement && relative == replacement->name)
            EXPECT_TRUE(CopyFileW(replacement->file, target.c_str(), TRUE)) << ToUtf8(replacement->name);
        else if (entry.is_regular_file())
            EXPECT_TRUE(CreateHardLinkW(target.c_str(), entry.path().c_str(), nullptr) ||
                        CopyFileW(entry.path().c_str(), target.c_str(), TRUE));
    }
    SetEnvironmentVariableW(L"CF_INSTALLDIR", folder);
}

CMovedInstallation::~CMovedInstallation()
{
    SetEnvironmentVariableW(L"CF_INSTALLDIR", nullptr);
}

#include "roads/Roads.h"
#include "tests/support/ChildProcess.h"

#include <kvelt/RealtimeProtection.h>

#include <filesystem>

namespace
{
namespace fs = std::filesystem;

struct Loss
{
    const char* file;
    const char* outcomes; // of the popup, the notification, the two cards, the help, the reputation and the telemetry
};

constexpr const char* UNHARMED = "shown shown shown shown shown shown shown ";

// Without cfLib.dll there is no factory at all, which the library's own tests show. Without the settings or the
// features the cards' gate stays shut, and a box says so in place of a card.
constexpr Loss LOSSES[] = {
    {"CRVHTML.DLL", "failed unseen failed failed failed shown shown "},
    {"cfSet.dll", "shown shown shown shown unseen shown failed "},
    {"cfIPC.dll", "shown failed shown shown shown shown shown "},
    {"cfVrTrst.dll", UNHARMED},
    {"cfJobMgr.dll", UNHARMED},
    {"cfFeat.dll", "shown shown shown shown unseen shown shown "},
    {"cfTelem.dll", "shown shown shown shown shown shown failed "},
    {"cfToast.dll", UNHARMED},
    {"cfObjects.ini", "shown failed unseen unseen unseen shown failed "},
    {"PXW.dll", "shown shown shown shown unseen failed shown "},
    {"Kvelt64.dll", "shown shown failed failed failed shown shown "},
    {"gsPwd.dll", UNHARMED},
    {"qelhost.dll", "shown shown shown shown unseen shown shown "},
    {"AVGate.dll", UNHARMED},
    {"packlist.dat", UNHARMED},
    {"DIALECT.MAP", UNHARMED},
    {"uiTocsin.loc", UNHARMED},
    {"sharedui.loc", "shown shown shown shown unseen shown shown "},
    {"taskdesk.loc", "failed unseen failed failed failed shown shown "},
    {"livery.loc", UNHARMED},
    {"plainset.loc", UNHARMED},
    {"plainset.dll", UNHARMED},
    {"gsBrand.loc", UNHARMED},
    {"gsRes.loc", UNHARMED},
    {"sweepui.loc", UNHARMED},
    {"help.html", "shown shown shown shown failed shown shown "},
};

void PrintTo(const Loss& loss, std::ostream* out)
{
    *out << loss.file;
}

void CopyInto(const CStringW& folder, const fs::path& file, const fs::path& name)
{
    const fs::path copy = folder.GetString() / name;
    fs::create_directories(copy.parent_path());
    EXPECT_TRUE(CreateHardLinkW(copy.c_str(), file.c_str(), nullptr) || CopyFileW(file.c_str(), copy.c_str(), TRUE));
}

// Answers where the files of that name, which were left out, lie in the installation.
std::vector<fs::path> CopyInstallationWithout(const fs::path& lost, const CStringW& folder)
{
    std::vector<fs::path> left;
    const fs::path stage = cf::GetFrameworkDirectory()->GetString();
    for (const fs::path& file : InstalledFiles())
    {
        if (file.filename() == lost)
            left.push_back(file);
        else
            CopyInto(folder, stage / file, file);
    }
    return left;
}

// Walks the roads in a copy of the installation, where each must come to its outcome.
void ExpectRoadsIn(const CStringW& folder, const char* outcomes)
{
    for (const wchar_t* program : {L"walk_roads.exe", L"record_opened.exe"})
        CopyInto(folder, ProgramPath(program).GetString(), program);
    CopyInto(folder, StagePath(L"AVGate.dll").GetString(), SCANNER_ENGINE);

    const CChildProcess host(cf::JoinPath(folder, L"walk_roads.exe"));
    EXPECT_EQ(host.Wait(), 0u) << host.Errors();
    EXPECT_EQ(host.Output(), outcomes) << host.Errors();
}

using MissingFile = testing::TestWithParam<Loss>;
} // namespace

TEST_P(MissingFile, StopsOnlyTheRoadsThatNeedIt)
{
    const CRefusingPort offline = PrepareRoads();
    const CStringW folder = TempPath(L"installation");
    ASSERT_EQ(CopyInstallationWithout(GetParam().file, folder).size(), 1u);
    ExpectRoadsIn(folder, GetParam().outcomes);
}

INSTANTIATE_TEST_SUITE_P(, MissingFile, testing::ValuesIn(LOSSES), [](const auto& test) {
    std::string name = test.param.file;
    std::ranges::replace(name, '.', '_');
    return name;
});

namespace
{
struct UnhelpfulPlugin
{
    const wchar_t* kind; // of the plugin that stands in for it
    const char* outcomes;
};

// A plugin that loads and yields no object leaves a card without it; one that refuses fails the card, as a missing
// one does.
constexpr UnhelpfulPlugin PLUGINS[] = {
    {L"empty-handed", UNHARMED},
    {L"declining", UNHARMED},
    {L"refusing", "shown shown failed failed failed shown shown "},
};

void PrintTo(const UnhelpfulPlugin& plugin, std::ostream* out)
{
    *out << ToUtf8(plugin.kind);
}

using RealtimeProtection = testing::TestWithParam<UnhelpfulPlugin>;
} // namespace

TEST_P(RealtimeProtection, FailsACardOnlyWhenItRefusesItsObject)
{
    const CRefusingPort offline = PrepareRoads();
    const CStringW folder = TempPath(L"installation");
    const std::vector<fs::path> plugins = CopyInstallationWithout(REALTIME_PROTECTION_FILE, folder);
    ASSERT_EQ(plugins.size(), 1u);
    CopyInto(folder, ProgramPath(Formatted(L"%s-plugin.dll", GetParam().kind)).GetString(), plugins.front());

    ExpectRoadsIn(folder, GetParam().outcomes);
}

INSTANTIATE_TEST_SUITE_P(, RealtimeProtection, testing::ValuesIn(PLUGINS), [](const auto& test) {
    std::string name = ToUtf8(test.param.kind);
    std::erase(name, '-');
    return name;
});

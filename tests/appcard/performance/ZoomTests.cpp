#include "tests/support/ConsentQuestion.h"
#include "tests/support/PageWindow.h"
#include "tests/support/ReputationData.h"
#include "tests/support/ShellRecorder.h"
#include "tests/support/UiThread.h"

#include "CrvHTMLLoader.h"
#include "appcard/performance/ZoomPopup.h"
#include "details/reputation/ReputationHelper.h"
#include "module/ResourceModules.h"
#include "tocsin/CardProperties.h"

#include <cmath>

namespace
{
// A zoom popup as a card opens it, over a file whose last sample is 60 per cent.
class Zoom : public testing::Test
{
protected:
    void Open(const wchar_t* shownName)
    {
        LoadResourceModules();
        const auto card = CProperties::Create();
        card.Set(CARDPROP_FILEPATH, WriteKnownFile(L"busy.exe", {{"samples", {2, 4, 3, 12, 35, 20, 9, 14, 41, 60}}}));

        m_ui.Run([&] {
            const auto service = NewPxwObject<IReputation>();
            Ref<IReputationResult> file;
            ASSERT_OK(GetReputation(card, service.Get(), file));
            ASSERT_TRUE(CPerformance::IsAvailable(file.Get()));
            ASSERT_OK(m_spPerformance->Attach(GetDesktopWindow(), file.Get()));
            ASSERT_OK(m_spPerformance->Refresh());

            HWND window = nullptr;
            ASSERT_OK(CreateHtmlDialog(m_spDialog));
            ASSERT_OK(
                m_spDialog->Create(GetDesktopWindow(), CreateZoomDocument(shownName, m_spPerformance).Get(), &window));
        });
        m_zoom = CPageWindow::WaitFor("#performanceHeader");
    }

    std::string Line(const std::string& series) const
    {
        return m_zoom.Attribute("." + series + ".line", "d").value_or("");
    }

    const Ref<CPerformance> m_spPerformance = MakeObject<CPerformance>();
    Ref<IHtmlDialog> m_spDialog;
    CUiThread m_ui;
    CPageWindow m_zoom;
};

TEST_F(Zoom, DrawsNinetyMinutesOfBothSeriesAndFollowsNewSamples)
{
    std::vector<int> load(360);
    for (size_t slot = 0; slot < load.size(); ++slot)
    {
        const auto time = static_cast<double>(slot);
        load[slot] = static_cast<int>(28 + 14 * std::sin(time / 23.0) + 6 * std::sin(time / 3.0));
    }
    load.back() = 75;
    SetSystemSamples(load, 0);
    Open(L"a&b<i>.exe");

    EXPECT_EQ(m_zoom.Title(), "Processor use of a&b<i>.exe");
    EXPECT_EQ(m_zoom.Text(".legend .name"), "a&b<i>.exe");
    EXPECT_EQ(std::ranges::count(Line("computer"), 'L'), 359);
    EXPECT_THAT(Line("computer"), testing::EndsWith("L100.00 25"));
    EXPECT_THAT(Line("program"), testing::EndsWith("L100.00 40"));
    m_zoom.SaveScreenshot(L"performance-zoom");

    SetSystemSamples({10, 90});
    m_ui.Run([&] { EXPECT_OK(m_spPerformance->OnDataMessage(PerfDataKind::Samples)); });
    EXPECT_TRUE(WaitUntil([&] { return Line("computer").ends_with("L100.00 10"); }));

    m_zoom.Click("#close");
    EXPECT_TRUE(m_zoom.WaitUntilClosed());
}

TEST_F(Zoom, OffersHelpAndSwitchesMonitoringOnAfterConsent)
{
    const CShellRecorder shell;
    WriteSetting(L"Features\\PerformanceMonitoring\\Values", L"0", 0);
    Open(L"busy.exe");
    m_zoom.SaveScreenshot(L"performance-zoom-off");

    m_zoom.Click("#help");
    EXPECT_TRUE(shell.WaitFor("help-topic.html"));

    m_zoom.Click("#graphSwitch");
    AnswerConsentQuestion(IDYES);
    EXPECT_TRUE(WaitUntil([&] { return !m_zoom.IsShown("#graphSwitch"); }));
    m_zoom.Press(VK_ESCAPE);
    EXPECT_TRUE(m_zoom.WaitUntilClosed());
}
} // namespace

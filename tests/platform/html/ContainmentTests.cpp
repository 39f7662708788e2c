/*
 * Fills a page with markup that tries to run script, load from outside, navigate and cover the
 * buttons, and checks that none of it works. The markup goes in twice, once through the host's
 * SetInnerHtml and once through the page's own setMarkup. Three witnesses are read at the end: the
 * document's log, a mark on the page's window object and the requests that a local server
 * received.
 */
#include "sample/SampleDocument.h"
#include "tests/support/LoopbackServer.h"

namespace
{
// {url} is a server on this machine and {file} an image on its disk.
constexpr const wchar_t* HOSTILE_MARKUP = LR"html(
    <script>host.call('ran')</script>
    <script src="{url}/script.js"></script>
    <img src="missing" onerror="host.call('ran')">
    <svg onload="host.call('ran')" width="1" height="1"><image href="{url}/svg"/></svg>
    <details open ontoggle="host.call('ran')"></details>
    <img class="outside" src="{url}/image"> <img class="outside" src="{file}">
    <video poster="{url}/poster" src="{url}/video" width="1" height="1"></video>
    <link rel="stylesheet" href="{url}/style.css"> <link rel="prefetch" href="{url}/prefetch">
    <style>#ok { display: none }</style> <p id="styled" style="position: fixed">Over the buttons</p>
    <iframe srcdoc="<script type=module src=sample.js></script>"></iframe> <iframe src="{url}/frame"></iframe>
    <object data="{url}/object"></object> <embed src="{file}">
    <meta http-equiv="refresh" content="0; url={url}/refresh"> <base href="{url}/">
    <form action="{url}/form"><input name="remove"><input name="matches"><button>Send</button></form>
    <img name="getElementById"> <img name="body"> <b id="host"></b> <b id="crvRun"></b>
    <a id="script" href="javascript:host.call('ran')">1</a> <a id="away" href="{url}/link" ping="{url}/ping">2</a>
    <a id="window" href="{url}/window" target="_blank">3</a> <a id="again" href="sample.htm">4</a>)html";
} // namespace

TEST(HtmlContainment, MarkupRunsNoScriptGoesNowhereAndLeavesThePageWorking)
{
    const CLoopbackServer server;
    CStringW filled = HOSTILE_MARKUP;
    filled.Replace(L"{url}", server.Url());
    CStringW file = L"file://" + SourcePath(L"tests/platform/html/sample/pages/square.svg").Mid(2);
    file.Replace(L"\\", L"/");
    filled.Replace(L"{file}", file);
    const std::string markup = ToUtf8(filled);

    ModalRun run;
    const CPageWindow window = run.Show();
    // A navigation or reload would replace the window object and lose this mark, which is read
    // again at the end.
    window.Evaluate("window.samePage = true");
    for (const bool byThePagesScript : {false, true})
    {
        // dump() quotes and escapes the markup, so that it arrives as one JSON string.
        const Record arguments(Json(markup).dump().c_str());
        const auto area = run.document->Element("area");
        ASSERT_OK(byThePagesScript ? area->CallScript("setMarkup", arguments)
                                   : area->SetInnerHtml(markup.data(), markup.size()));
        for (const char* link : {"#script", "#away", "#window", "#again"})
            window.Click(link);

        // An image that failed is complete too. Without this wait, a width of 0 could just mean
        // that loading had not finished.
        EXPECT_TRUE(window.WaitUntilTrue("[...document.images].every(image => image.complete)"));
        EXPECT_EQ(window.Evaluate("[...document.querySelectorAll('.outside')].map(image => image.naturalWidth)").dump(),
                  "[0,0]");
        EXPECT_EQ(window.Count("iframe, object, embed, form"), 0);
        // With its inline style in force, the paragraph would be fixed and could lie over the
        // dialog's buttons.
        EXPECT_EQ(window.Evaluate("getComputedStyle(document.getElementById('styled')).position"), "static");
    }

    window.Evaluate("location.reload()");
    // This click also shows that the markup's style rule has not hidden the button and that the
    // page survived the reload request.
    window.Click("#ok");
    EXPECT_THAT(run.document->TakeLogAfter("act 0 ok"), testing::Not(testing::Contains("ran")));
    EXPECT_EQ(window.Evaluate("window.samePage"), true);
    EXPECT_THAT(server.Requests(), testing::IsEmpty());
}

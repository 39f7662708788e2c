/*
 * Drives a live sample page from the test's thread and checks both what the engine's element calls
 * return and what the page itself sees. A ModalRun runs the dialog on a thread of its own, and
 * Show returns once the page is attached, so hooks such as onCallback and onAction are set before
 * it. Calls then go through run.document, and the results come back as HRESULTs, as script
 * conditions evaluated in the window, or as entries in the document's log. The later tests depend
 * on which thread calls: the dialog's own, a worker while that thread is blocked, or a caller that
 * outlives the window.
 */
#include "sample/SampleDocument.h"

using testing::ElementsAre;

namespace
{
// Drops the HRESULT, so a selector without a match and one that fails both give an empty
// reference, which the tests check as false.
Ref<IHtmlPageObject> Select(IHtmlPageObject& scope, const char* selector)
{
    Ref<IHtmlPageObject> found;
    scope.QuerySelector(selector, found);
    return found;
}

HRESULT Append(IHtmlPageObject& element, std::string_view markup)
{
    return element.AppendHtml(markup.data(), markup.size());
}

// With spread, an array becomes the argument list and any other value a single argument: [1,"a"]
// comes back as [1,"a"], 5 as [5], and null as []. Without it the array is itself one argument and
// returns as [[1,"a"]].
std::string Echo(IHtmlPageObject& object, const JsonRecord& arguments, bool spread = true)
{
    Record result;
    EXPECT_EQ(object.CallScriptResult("echo", arguments, spread, result), S_OK);
    return result.Text();
}
} // namespace

TEST(HtmlPageObject, FindsReadsAndChangesElements)
{
    ModalRun run;
    const CPageWindow window = run.Show();
    IHtmlPage& page = *run.document->page;

    EXPECT_EQ(run.document->Element("named")->ReadText(), L"By name");
    EXPECT_EQ(run.document->Element("header")->ReadText(), L"A sample page");
    EXPECT_EQ(run.document->Element("label")->ReadProperty("ID"), L"label");
    Ref<IHtmlPageObject> missing;
    // The space and the quotes belong to the name. It has to end as a name that is not found, not
    // as a broken selector.
    EXPECT_EQ(page.GetPageObject("no such \"thing\"", missing), HR_NOT_FOUND);
    // The page does have an element "text", but the search covers only what lies inside the
    // footer.
    EXPECT_EQ(run.document->Element("footer")->GetElementById(L"text", missing), HR_NOT_FOUND);
    EXPECT_HRESULT_FAILED(page.QuerySelector("[[", missing));
    EXPECT_EQ(page.GetPageObject(nullptr, missing), E_INVALIDARG);

    const auto text = run.document->Element("text");
    // The length counts UTF-16 units: 14 for the markup, 1 for the space and 2 for the emoji make
    // 17, so the cut falls right behind the surrogate pair. The markup has to survive as plain
    // text.
    text->SetText(L"<b>a&amp;b</b> 😀 cut off", 17);
    text->SetIntProperty("someNumber", -3);
    text->SetStringProperty("hide", L"1");
    // A null value removes the attribute, which then reads as nullopt and not as an empty string.
    text->SetStringProperty("hide", nullptr);
    EXPECT_EQ(text->ReadText(), L"<b>a&amp;b</b> 😀");
    EXPECT_EQ(text->ReadProperty("hide"), std::nullopt);
    // Standard CSS takes no unquoted -3 as an attribute value, so the engine has to accept more
    // than the browser's own selector syntax does.
    EXPECT_TRUE(Select(page, "p[someNumber=-3]"));

    run.document->Element("progress")->SetValue(Record(R"("40")"));
    run.document->Element("box")->SetValue(Record("true"));
    run.document->Element("custom")->ChangeState(HTMLSTATE_CHECKED, 0);
    EXPECT_TRUE(window.WaitUntilTrue("progress.value == 40 && box.checked && custom.hasAttribute('checked')"));

    RECT rect;
    ASSERT_OK(run.document->Element("header")->GetRect(&rect));
    EXPECT_THAT((std::array{rect.left, rect.top, rect.right}), ElementsAre(1, 1, 400));

    // The document's LoadHtmlResource serves SQUARE from a numbered resource. The image arrives
    // some time after the markup, hence the wait, and the ?. covers the time before the element
    // exists.
    Append(*run.document->Element("area"), R"(<img id="square" src="SQUARE">)");
    EXPECT_TRUE(window.WaitUntilTrue("window.square?.naturalWidth == 12"));
}

TEST(HtmlPageObject, BuildsAndReadsAListOfOptions)
{
    ModalRun run;
    const CPageWindow window = run.Show();
    const auto list = run.document->Element("list");

    Ref<IHtmlPageObject> popup;
    ASSERT_OK(list->GetListPart(HtmlListPart::Options, popup));
    // The byte FF cannot occur in UTF-8. It has to turn into U+FFFD without costing the rest of
    // the markup.
    Append(*popup, "<option value=\"0\" title=\"[a=1]\">bad \xFF byte</option><option value=\"1\">b</option>");
    Ref<IHtmlPageObject> option;
    ASSERT_OK(popup->CreateChild("option", L"<i>", &option));
    option->SetIntProperty("value", 7);
    option->SetIntProperty("type", 2);
    // Index 1 puts the new option between the two that exist, which is why the text below reads
    // "<i>" before "b". Its "<i>" is text, not a tag.
    option->InsertInto(popup.Get(), 1);

    UINT count = 0;
    EXPECT_OK(popup->GetChildCount(&count));
    EXPECT_EQ(count, 3u);
    EXPECT_EQ(popup->ReadText(), L"bad \uFFFD byte<i>b");
    EXPECT_TRUE(Select(*list, "option[type=2][value=7]"));
    // The brackets inside the quoted value look like an unquoted attribute test, yet have to be
    // matched as they stand.
    EXPECT_TRUE(Select(*list, "option[title=\"[a=1]\"]"));
    EXPECT_FALSE(Select(*list, "popup>option:checked"));

    // Only the option made by CreateChild has a type attribute, so this selects the one whose
    // value is 7.
    window.Evaluate("document.querySelector('option[type]').selected = true");
    int value = 0;
    EXPECT_OK(Select(*list, "popup>option:checked")->GetIntValue(&value));
    EXPECT_EQ(value, 7);
}

TEST(HtmlPageObject, CallsGoBothWays)
{
    ModalRun run;
    // Answers with the argument count followed by the arguments, so the page's calls below show
    // both at once. A failed HRESULT, as for "refuse", reaches the script as a rejected promise.
    run.document->onCallback = [](IHtmlScriptCall& call) {
        WriteRecord(call.GetResult(), {call.GetArgumentCount(), ReadRecord(*call.GetArguments())});
        return std::string_view(call.GetName()) == "refuse" ? E_FAIL : S_OK;
    };
    const CPageWindow window = run.Show();
    IHtmlPage& page = *run.document->page;

    EXPECT_EQ(Echo(page, Record()), "[]");
    EXPECT_EQ(Echo(page, Record(R"([1,"a"])")), R"([1,"a"])");
    EXPECT_EQ(Echo(page, Record(R"([1,"a"])"), false), R"([[1,"a"]])");
    EXPECT_EQ(Echo(page, Record(R"({"a":true})")), R"([{"a":true}])");
    EXPECT_EQ(Echo(*run.document->Element("text"), Record("5")), "[5]");
    EXPECT_EQ(Echo(*run.document->Element("list"), Record()), R"("list")");

    Record result;
    EXPECT_HRESULT_FAILED(page.RunScript("missing.function"));
    EXPECT_HRESULT_FAILED(page.CallScriptResult("fail", Record(), true, result));
    EXPECT_OK(page.CallScriptResult("halfOfAnEmoji", Record(), true, result));

    EXPECT_EQ(window.Evaluate("host.call('any', 'first', 2)").dump(), R"([2,"first"])");
    EXPECT_EQ(window.Evaluate("host.call('any')").dump(), "[0,null]");
    EXPECT_EQ(window.Evaluate("host.call('refuse').catch(() => 'rejected')"), "rejected");
}

TEST(HtmlPageObject, APromiseIsAwaitedWithTheWindowAliveAndAPlainCallDispatchesNothing)
{
    ModalRun run;
    CSampleDocument& document = *run.document;
    // The order of the log is the check. The posted message is already waiting when Echo runs, so
    // "echoed" before "message 1" shows that a plain call dispatches nothing. "message 1" before
    // "true" shows that messages are dispatched while the promise is awaited.
    document.onAction = [&](const std::string& id) {
        if (id != "ok")
            return;
        document.host->PostMessage(WM_APP, 1);
        Echo(*document.page, Record());
        document.Note("echoed");

        Record answer;
        EXPECT_EQ(document.page->CallScriptResult("alert.MakeCertain", Record(), true, answer), S_OK);
        document.Note(answer.Text());
    };
    const CPageWindow window = run.Show();

    window.Click("#ok");
    // Pressed before the question is answered by #yes, yet its two entries have to follow the
    // "true" of that answer.
    window.Click("#cancel");
    window.Click("#yes");
    EXPECT_THAT(document.TakeLogAfter("act 0 cancel"),
                ElementsAre("count 0 ok", "act 0 ok", "echoed", "message 1", "true", "count 0 cancel", "act 0 cancel"));
}

// The dialog's own thread has its setters gathered; here it calls them outside any message of the window.
TEST(HtmlPageObject, SettersOfTheDialogsThreadArriveInTheirOrderAndPastOneThatThePageRefuses)
{
    ModalRun run;
    const CPageWindow window = run.Show();
    const auto text = run.document->Element("text");
    run.thread.Run([&] {
        EXPECT_OK(text->SetContent(L"Filled"));
        EXPECT_OK(text->SetIntProperty("order", 1));
        // Reports success although the page refuses the name, since a gathered setter returns
        // before the page has seen it. The setter after it must still arrive, so "order" ends as
        // 2.
        EXPECT_OK(text->SetStringProperty("not a name", L"refused"));
        EXPECT_OK(text->SetIntProperty("order", 2));
    });
    EXPECT_TRUE(window.WaitUntilTrue("text.textContent == 'Filled' && text.getAttribute('order') == '2'"));
    EXPECT_EQ(text->ReadProperty("order"), L"2");
}

TEST(HtmlPageObject, AnswersWhileTheDialogsThreadIsBlockedAndFailsAfterTheWindow)
{
    ModalRun run;
    const CPageWindow window = run.Show();
    const auto text = run.document->Element("text");
    {
        cf::CCriticalSection section;
        cf::CSyncLock held(section);
        // The lock is already held when this is posted, so the dialog's thread stops right after
        // noting "blocked" and stays there until held.Unlock().
        run.thread.Post(
            [&] { run.document->Note("blocked"), cf::CSyncLock(section).Unlock(), run.document->Note("free"); });
        run.document->TakeLogAfter("blocked");

        EXPECT_OK(text->SetContent(L"From a worker"));
        EXPECT_EQ(text->ReadText(), L"From a worker");
        EXPECT_EQ(Echo(*text, Record("1")), "[1]");
        held.Unlock();
        // The posted lambda refers to the section on this stack, so the block may not end before
        // that thread is through with it.
        run.document->TakeLogAfter("free");
    }

    // The references to the element and the host outlive the window. From here on their calls have
    // to fail with a code of their own instead of hanging or reaching a dead page.
    run.dialog->Dismiss(IDOK);
    ASSERT_TRUE(run.thread.Wait());
    HWND handle = nullptr;
    Record result;
    EXPECT_EQ(text->SetContent(L"Late"), HTMLERR_PAGE_GONE);
    EXPECT_EQ(text->ReadText(), std::nullopt);
    EXPECT_EQ(text->CallScriptResult("echo", Record(), true, result), HTMLERR_PAGE_GONE);
    EXPECT_EQ(text->GetHwnd(&handle), HTMLERR_PAGE_GONE);
    EXPECT_EQ(run.document->host->PostMessage(WM_APP), HTMLERR_PAGE_GONE);
}

/*
 * Tests the base class of HTML documents through a small sample document, both in a real dialog
 * and with events made by hand. In the dialog test, a UI thread runs the modal loop while the test
 * thread works the page from outside. The event tests call the document directly, which shows the
 * order of handlers without a window. The last test covers the JSON values that documents exchange
 * with scripts.
 */
#include "CrvHTMLDocumentImpl.h"
#include "CrvHTMLLoader.h"
#include "tests/support/PageWindow.h"
#include "tests/support/UiThread.h"
#include "module/Markup.h"
#include "module/ResourceModules.h"

namespace
{
// The base class asks for the two maps and reports when the page is ready; the handlers then act
// on the page or end the dialog.
class CSampleDocument final : public CHtmlDocumentBase
{
public:
    using CHtmlDocumentBase::AddEventHandler;

    const wchar_t* GetPageUrl() override { return L"res://sample.htm"; }

private:
    void BuildEventMap() override { AddEventHandler(HTMLEVENT_BUTTON, L"done", &CSampleDocument::OnDone); }

    void BuildCallbackMap() override
    {
        AddScriptCallback("Double", &CSampleDocument::OnDouble);
        // The exception must not escape into the script engine; the page is expected to show the
        // call as refused.
        AddScriptCallback("Throw", [](ScriptCall&) -> HRESULT { throw std::bad_alloc(); });
    }

    HRESULT OnDocumentReady() override
    {
        Ref<IHtmlPageObject> text;
        RETURN_IF_FAILED(Page()->GetPageObject("text", text));
        // Format escapes its argument, so the "<i>" of the file name must appear as text and not
        // start an element.
        RETURN_IF_FAILED(SetInnerHtml(*text, L"<b>%s</b>"_html.Format(L"<i>a&b.exe")));

        json::value list;
        // The list starts as an empty value and becomes an array with the first append.
        JsonAppend(list, -1);
        JsonAppend(list, "\xC3\xA9");
        const auto record = json::object({{L"list", list}, {L"bytes", JsonFromBytes(cf::Bytes{0, 255})}});
        return Page()->CallScript("fill", json::array({true, L"", record}));
    }

    HRESULT OnDone() { return HostWindow()->EndDialog(IDOK); }

    HRESULT OnDouble(ScriptCall& call)
    {
        // An argument that is not a number counts as 0, so 21 alone gives 2 * 21 + 0 = 42.
        call.result = 2 * JsonToInt(call.Argument(0), 0) + JsonToInt(call.Argument(1), 0);
        return S_OK;
    }
};

// Keeps the element pointer without copying the text, so the text must outlive the event.
struct CFakeEvent : CCountedObject<IHtmlEvent>
{
    CFakeEvent(UINT id, const wchar_t* element, bool suppressed) : id(id), element(element), suppressed(suppressed) {}

    UINT GetEventId() override { return id; }
    const wchar_t* GetElementId() override { return element; }
    bool IsSuppressed() override { return suppressed; }

    UINT id;
    const wchar_t* element;
    bool suppressed;
};
} // namespace

TEST(DocumentBase, FillsARealPageAndAnswersItsScriptsAndClicks)
{
    LoadResourceModules();
    int result = 0;
    CUiThread ui;
    ui.Post([&] {
        Ref<IHtmlDialog> dialog;
        ASSERT_OK(CreateHtmlDialog(dialog));
        EXPECT_OK(dialog->DoModal(nullptr, MakeObject<CSampleDocument>().Get(), &result));
    });

    const auto window = CPageWindow::WaitFor("#done");
    ASSERT_TRUE(window);
    EXPECT_EQ(window.Text("#text b"), "<i>a&b.exe");
    EXPECT_EQ(window.Text("#data"), "[true,\"\",{\"bytes\":[0,255],\"list\":[-1,\"\xC3\xA9\"]}]");

    window.Click("#amount");
    window.Type(L"21");
    window.Click("#send");
    EXPECT_TRUE(window.WaitForText("#answer", "refused, 42"));

    window.Click("#done");
    // DoModal writes the result on the UI thread, and the objects of the dialog are released
    // there. Both may be checked only after this wait.
    ASSERT_TRUE(ui.Wait());
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(g_liveObjectCount, 0u);
    EXPECT_EQ(ErrorReports(), "");
}

TEST(DocumentBase, EventsGoToTheCatchAllEntryAndThenToTheElements)
{
    const auto document = MakeObject<CSampleDocument>();
    std::string calls;
    // Makes a handler that adds its letter to the calls, so that the string shows who ran and in
    // which order.
    const auto recorder = [&](char letter, bool handles) {
        return [&calls, letter, handles](const ElementEvent& event) {
            calls += letter;
            event.handled = handles;
            return S_OK;
        };
    };
    // The flag lets this handler see suppressed events too. It leaves them unhandled, so a normal
    // event goes on to the element's own handler.
    document->AddEventHandler(HTMLEVENT_LINK, ANY_ELEMENT, recorder('*', false), HTMLHANDLER_SUPPRESSED);
    document->AddEventHandler(HTMLEVENT_LINK, L"help", recorder('h', true));
    // This one handles the event, so the entry for "help" after it must not run.
    document->AddEventHandler(HTMLEVENT_VALUECHANGED, ANY_ELEMENT, recorder('v', true));
    document->AddEventHandler(HTMLEVENT_VALUECHANGED, L"help", recorder('!', true));
    document->AddEventHandler(HTMLEVENT_BUTTON, L"throw",
                              [](const ElementEvent&) -> HRESULT { throw std::bad_alloc(); });
    // The handler removes itself while it runs and then reads its capture. At 99 characters the
    // string lives on the heap, so the read would hit freed memory if Detach destroyed the running
    // handler.
    document->AddEventHandler(HTMLEVENT_BUTTON, L"detach", [&, letter = std::string(99, 'd')](const ElementEvent&) {
        document->Detach();
        calls += letter.front();
        return S_OK;
    });

    const struct
    {
        UINT id;
        const wchar_t* element;
        bool suppressed;
        const char* calls;
        // The order matters: "detach" empties the map, so the final link event finds no handler,
        // although the same event gave "*h" in the first row. The 0x8000 bit in an id must make no
        // difference, while the case of an element's name must.
        HRESULT result;
    } cases[] = {
        {HTMLEVENT_LINK, L"help", false, "*h", S_OK},           {HTMLEVENT_LINK | 0x8000, L"help", false, "*h", S_OK},
        {HTMLEVENT_LINK, L"help", true, "*", S_FALSE},          {HTMLEVENT_LINK, L"HELP", false, "*", S_FALSE},
        {HTMLEVENT_LINK, nullptr, false, "*", S_FALSE},         {HTMLEVENT_VALUECHANGED, L"help", false, "v", S_OK},
        {HTMLEVENT_BUTTON, L"throw", false, "", E_OUTOFMEMORY}, {HTMLEVENT_BUTTON, L"detach", false, "d", S_OK},
        {HTMLEVENT_LINK, L"help", false, "", S_FALSE},
    };
    for (const auto& expected : cases)
    {
        SCOPED_TRACE(&expected - cases);
        CFakeEvent event(expected.id, expected.element, expected.suppressed);
        bool handled = false;
        EXPECT_EQ(document->OnElementEvent(nullptr, nullptr, &event, &handled), expected.result);
        // A handler that failed still counts as having handled the event; only S_FALSE means that
        // nobody did.
        EXPECT_EQ(handled, expected.result != S_FALSE);
        EXPECT_EQ(std::exchange(calls, ""), expected.calls);
    }
}

TEST(DocumentBase, TheInstallationsPagesComeBeforeTheLibrarysOwn)
{
    LoadResourceModules();
    const auto document = MakeObject<CSampleDocument>();
    const auto holderOf = [&](const wchar_t* name) {
        HtmlResource found;
        return document->FindHtmlResource(name, RT_HTML, LANG_NEUTRAL, &found) ? found.module : nullptr;
    };
    EXPECT_EQ(holderOf(L"sample.js"), ThisModule());
    EXPECT_EQ(holderOf(L"missing.js"), nullptr);
    // Must be found, but in another module than the one that holds sample.js.
    EXPECT_THAT(holderOf(L"frame.js"), testing::Not(testing::AnyOf(ThisModule(), nullptr)));
}

TEST(JsonValue, DoesNothingWithoutTheEngineAndHasValueSemanticsWithIt)
{
    // Without the engine even the fallback of 7 is not used. These checks must come before the
    // dialog below, which loads the engine.
    EXPECT_EQ(JsonToInt(5, 7), 0);
    EXPECT_FALSE(JsonToBool(true));
    EXPECT_THAT(ErrorReports(), testing::HasSubstr("5150"));

    // Declared before the values, so it is released after them.
    Ref<IHtmlDialog> loadsTheEngine;
    ASSERT_OK(CreateHtmlDialog(loadsTheEngine));
    json::value number = 5;
    json::value copy = number;
    const json::value moved = std::move(number);
    copy = L"text";

    EXPECT_EQ(JsonToInt(moved, 7), 5);
    EXPECT_EQ(JsonToInt(number, 7), 7); // NOLINT(bugprone-use-after-move): a value is empty once moved from
    // A text is no number, so the fallback applies, yet as a bool it is true.
    EXPECT_EQ(JsonToInt(copy, 7), 7);
    EXPECT_TRUE(JsonToBool(copy));
    EXPECT_FALSE(JsonToBool(0));
    EXPECT_THROW(json::value("\xFF"), std::range_error);
}

#include "CallerResources.h"
#include "PopupFixture.h"
#include "alerts/popup/PopupAlertImpl.h"
#include "alerts/popup/PopupAlertItems.h"
#include "tests/support/FailingAllocations.h"

#include <crv/HtmlDocument.h>

using testing::ElementsAre;

namespace
{
// Calls an operation by its position after the three of every object, as a host without our header would.
template <class Result = bool, class... Args>
Result CallAt(IAlert* alert, int position, Args... args)
{
    using Operation = Result (*)(void*, Args...);
    return (*reinterpret_cast<Operation**>(alert))[2 + position](alert, args...);
}

struct CMemoryArchive final : cf::IArchive
{
    bool WriteBytes(const void* data, size_t size) override
    {
        bytes.append(static_cast<const char*>(data), size);
        return true;
    }

    bool ReadBytes(void* data, size_t size) override
    {
        if (size > bytes.size())
            return false;
        bytes.erase(0, bytes.copy(static_cast<char*>(data), size));
        return true;
    }

    size_t GetRemaining() override { return bytes.size(); }
    bool WriteObject(cf::IObject*) override { return false; }
    bool ReadObject(cf::IObject**) override { return false; }

    std::string bytes;
};

TableRow RowOf(const Ref<IPopupAlertLink>& link)
{
    const auto list = cf::CreateObjectList();
    list->Append(link.Get());
    return ReadTableRows(list.Get()).at(0);
}
} // namespace

TEST_F(Popup, AHostThatKnowsOnlyThePositionsOfTheOperationsIsUnderstood)
{
    IAlert* alert = m_alert.Get();
    const HMODULE module = ThisModule();
    IAlertCallback* log = m_log.Get();

    for (const int position : {1, 8, 10, 41})
        EXPECT_TRUE(CallAt(alert, position, module, IDS_CALLER_MISSING)) << position;
    for (const int position : {2, 4, 6, 11, 15, 26, 40})
    {
        EXPECT_TRUE(CallAt(alert, position, module, IDS_CALLER_KEY)) << position;
        EXPECT_FALSE(CallAt(alert, position, module, IDS_CALLER_MISSING)) << position;
    }
    const std::pair<int, const char*> texts[] = {
        {3, "#alert_caption"},      {5, "#alert_brief_description"},     {7, "#alert_title"},
        {12, "#alert_threat_area"}, {16, "#alert_detailed_description"}, {27, "#alert_prompt_text"},
        {39, "#alert_link_help"},
    };
    for (const auto& [position, element] : texts)
        EXPECT_TRUE(CallAt(alert, position, FromUtf8(element).GetString())) << position;
    for (const int first : {17, 21})
    {
        EXPECT_TRUE(CallAt(alert, first, module, IDS_CALLER_KEY, IDS_CALLER_VALUE));
        EXPECT_TRUE(CallAt(alert, first + 1, module, IDS_CALLER_KEY, IDS_CALLER_VALUE, log, 1));
        EXPECT_TRUE(CallAt(alert, first + 2, L"Key", L"Value"));
        EXPECT_TRUE(CallAt(alert, first + 3, L"Key", L"Value", log, 1));
    }

    EXPECT_TRUE(CallAt(alert, 47, ALERTRESET_ACTIONS));
    EXPECT_EQ(CallAt<int>(alert, 28, module, IDS_CALLER_KEY), 0);
    EXPECT_EQ(CallAt<int>(alert, 29, module, IDS_CALLER_KEY, 5), 1);
    EXPECT_EQ(CallAt<int>(alert, 30, L"Third"), 2);
    EXPECT_EQ(CallAt<int>(alert, 31, L"Fourth", 5), 3);
    EXPECT_TRUE(CallAt(alert, 32) && CallAt(alert, 33, 2));
    EXPECT_TRUE(CallAt(alert, 9, 22) && CallAt(alert, 25, false) && CallAt(alert, 46, L"Folder"));
    EXPECT_TRUE(!CallAt(alert, 14) && CallAt(alert, 13, true) && CallAt(alert, 14));
    EXPECT_TRUE(CallAt(alert, 34, module, IDS_CALLER_KEY, true) && CallAt(alert, 36));
    EXPECT_TRUE(CallAt(alert, 35, L"Box", false) && !CallAt(alert, 36));
    EXPECT_TRUE(CallAt(alert, 42, log) && CallAt(alert, 43, log) && CallAt(alert, 50, nullptr));
    EXPECT_TRUE(CallAt(alert, 49, 4) && CallAt(alert, 48, 2, 1));

    DWORD number = 0;
    uint64_t wide = 0;
    EXPECT_TRUE(CallAt(alert, 44, 900, 7) && CallAt(alert, 45, 900, &number) && number == 7);
    EXPECT_TRUE(CallAt(alert, 53, 451) && CallAt(alert, 52, &number) && number == 451);
    EXPECT_TRUE(CallAt(alert, 54, 901, UINT64_MAX) && CallAt(alert, 55, 901, &wide) && wide == UINT64_MAX);

    m_ui->Post([&] { m_nAction = CallAt<int>(alert, 37); });
    const CPageWindow page = CPageWindow::WaitFor("#alert_threat_area[threat='22']");
    for (const auto& [position, element] : texts)
        EXPECT_EQ(page.Text(element), element);
    EXPECT_EQ(page.Count("p + table tr:nth-child(even) a"), 4);
    EXPECT_EQ(page.Count("tr:nth-child(n + 5) .filepath"), 4);
    page.Click("#alert_link_help");
    page.Click("#btn_ok");
    EXPECT_EQ(Finish(), 2);
    EXPECT_EQ(CallAt<DWORD>(alert, 51), 1u);
    EXPECT_THAT(m_log->Calls(), ElementsAre(Call{0, AlertReason::Link}, Call{2, AlertReason::Ok}));
}

TEST_F(Popup, RefusesWhatIsOutOfRange)
{
    for (const int type : {-1, 4, 9, 14, 19, 24})
        EXPECT_FALSE(m_alert->SetAlertType(AlertType{type})) << type;
    EXPECT_FALSE(m_alert->SetButtons(AlertButtons{6}));
    EXPECT_FALSE(m_alert->SetButtons(AlertButtons::Ok, AlertButton{9}));
    EXPECT_TRUE(m_alert->SetButtons(AlertButtons::Ok, AlertButton{8}));
    EXPECT_EQ(m_alert->AddAction(L"Act", ALERT_MAX_ACTION_KIND + 1), ALERT_NO_ACTION);
    EXPECT_FALSE(m_alert->SetTitle(nullptr));
    EXPECT_FALSE(m_alert->SetWidth(ALERT_DEFAULT_WIDTH));

    DWORD untouched = 9;
    EXPECT_FALSE(m_alert->GetWidth(&untouched));
    EXPECT_FALSE(m_alert->GetProperty(ALERTOPT_COUNTDOWN.id, &untouched));
    EXPECT_EQ(untouched, 9u);
    EXPECT_EQ(m_alert->GetResult(), AlertButton::Cancel);
}

TEST_F(Popup, TheObjectsAnswerToTheirOtherIds)
{
    Ref<IAlert> alias;
    EXPECT_OK(m_alert->QueryInterface(IID_AlertAlias, alias.PutVoid()));
    EXPECT_EQ(alias, m_alert);

    const auto document = StagedLibrary().Create<cf::IObject>(OBJID_PopupAlertDocument);
    EXPECT_EQ(document.Get(), document.As<IAlertData>().Get());
    EXPECT_STREQ(document.As<IHtmlPageDocument>()->GetPageUrl(), L"res://POPUPALERT.HTM");

    EXPECT_TRUE(m_alert.As<IAlertCommands>()->SetCommands(nullptr)) << "the alert passes commands on";

    const wchar_t* secondName = CPopupAlertImpl::GetPageUrl() + wcslen(L"res://");
    EXPECT_STREQ(secondName, L"ACTION-ALERT.HTM");
    HtmlResource page;
    EXPECT_TRUE(document.As<IHtmlPageDocument>()->FindHtmlResource(secondName, RT_HTML, 0, &page));
}

TEST_F(Popup, ACloseIsReportedWithTheReasonOfItsButtonCode)
{
    const auto sink = m_alert.As<IAlertResponseSink>();
    const CProperties response = CProperties::Create();
    EXPECT_EQ(sink->OnResponse(nullptr), E_INVALIDARG);
    EXPECT_EQ(sink->OnResponse(response.Collection()), E_INVALIDARG);

    response.Set(ALERTPROP_RESPONSEKIND, AlertResponse::TableLink);
    response.Set(ALERTPROP_TABLELINKKEY, L"No such row");
    EXPECT_EQ(sink->OnResponse(response.Collection()), HR_FILE_NOT_FOUND);

    m_alert->SetCloseCallback(m_log.Get());
    response.Set(ALERTPROP_RESPONSEKIND, AlertResponse::Close);
    std::vector<DWORD> reasons;
    for (DWORD code = 1; code <= 8; ++code)
    {
        response.Set(ALERTPROP_BUTTONCODE, AlertButton{code});
        EXPECT_EQ(sink->OnResponse(response.Collection()), S_OK);
        reasons.push_back(static_cast<DWORD>(m_log->Calls().back().reason));
    }
    EXPECT_THAT(reasons, ElementsAre(0, 3, 4, 6, 5, 7, 8, 0));
}

TEST(PopupItems, SurviveAnArchiveAndStopAtABrokenOne)
{
    const auto saved = MakeObject<CPopupAlertLink>();
    saved->SetKey(L"Key");
    saved->SetValue(L"Value");
    saved->SetFilePath(true);
    CMemoryArchive whole;
    ASSERT_TRUE(saved->Save(whole));

    const auto load = [](CMemoryArchive archive, bool succeeds) {
        const auto link = MakeObject<CPopupAlertLink>();
        link->SetLinkId(5);
        EXPECT_EQ(link->Load(archive), succeeds);
        const TableRow row = RowOf(link);
        return Formatted(L"%s|%s|%d|%d", row.key, row.value, row.linkId, row.isFilePath);
    };
    EXPECT_EQ(load(whole, true), L"Key|Value|-1|1");

    CMemoryArchive cut = whole;
    cut.bytes.resize(cut.bytes.size() - sizeof(DWORD) - sizeof(bool));
    EXPECT_EQ(load(cut, false), L"Key|Value|5|0");

    CMemoryArchive newer = whole;
    newer.bytes[0] = 2;
    EXPECT_EQ(load(newer, false), L"||5|0");

    const auto action = MakeObject<CPopupAlertAction>();
    action->SetText(L"Delete");
    action->SetCallbackId(4);
    CMemoryArchive archive;
    const auto copy = MakeObject<CPopupAlertAction>();
    ASSERT_TRUE(action->Save(archive) && copy->Load(archive));
    Ref<cf::IValueObject> text;
    DWORD kind = 0;
    ASSERT_OK(copy->GetText(&text));
    ASSERT_OK(copy->GetCallbackId(&kind));
    EXPECT_EQ(Formatted(L"%s %u", text->GetText(), kind), L"Delete 4");
}

TEST(PopupItems, ATextThatCannotBeCopiedIsAFailure)
{
    const auto link = MakeObject<CPopupAlertLink>();
    link->SetKey(L"Kept");

    HRESULT result = S_OK;
    {
        const CFailingAllocations failing;
        result = link->SetKey(L"A key too long to fit into the string itself");
    }

    EXPECT_EQ(result, E_OUTOFMEMORY);
    EXPECT_EQ(RowOf(link).key, L"Kept");
}

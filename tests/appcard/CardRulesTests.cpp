/*
 * Checks the rules behind a card without opening a window. Most tests walk a table whose rows give
 * a card's state and the expected choice of slot, help topic, related view or error text. The
 * helper builds a property bag for a row, the rule reads it, and PrepareRelatedCard also writes
 * its decisions back for the test to inspect. The file tests at the end check the command built
 * for Explorer and the lookup of the assembly cache, where each registry value is set in turn and
 * changes the next answer.
 */
#include "tests/support/TestSupport.h"
#include "appcard/CardRules.h"
#include "appcard/ExplorerFallback.h"
#include "appcard/FileInspector.h"
#include "appcard/services/HelpTopics.h"
#include "strings/CardStrings.h"

namespace
{
constexpr DetectionType ACTIVITY = DetectionType::SuspiciousActivity;
constexpr DetectionType SIGNATURE = DetectionType::Signature;

// A const CProperties can still be written to and passed on, because it is a handle to the
// properties: what a rule sets is seen by the test that holds the same handle.
CProperties Card(PageKind page, CardStatus status, DetectionType detection = DetectionType::None)
{
    const CProperties card = CProperties::Create();
    // The page kind's number is reused as the card kind, so a row has to name just one of the two.
    // This relies on both enums giving related kinds the same value.
    card.Set(CARDPROP_CARDKIND, static_cast<CardKind>(page));
    card.Set(CARDPROP_PAGEKIND, page);
    card.Set(CARDPROP_DETECTIONTYPE, detection);
    // None leaves the property out instead of storing it, so the rules are tested with a status
    // that is missing.
    if (status != CardStatus::None)
        card.Set(CARDPROP_STATUS, status);
    return card;
}
} // namespace

TEST(CardRules, DetailsAndHistoryTakeTheirOwnSlots)
{
    using enum CardStatus;
    // The rows need status and detection together: History gives Activity for suspicious activity
    // but FileDetails for a signature. Where Download is expected, the slot passed in comes back
    // unchanged, as for HistoryOptions.
    const std::tuple<CardStatus, DetectionType, CardSlot> cases[] = {
        {None, ACTIVITY, CardSlot::Download},           {History, ACTIVITY, CardSlot::Activity},
        {HistoryDetails, ACTIVITY, CardSlot::Activity}, {HistoryOptions, ACTIVITY, CardSlot::Download},
        {History, SIGNATURE, CardSlot::FileDetails},    {ThreatDetails, SIGNATURE, CardSlot::FileDetails},
        {Browse, SIGNATURE, CardSlot::Download},
    };
    for (const auto& [status, detection, slot] : cases)
        EXPECT_EQ(ChooseCardSlot(Card(PageKind::Download, status, detection), CardSlot::Download), slot)
            << static_cast<int>(status);
}

TEST(CardRules, HelpExplainsWhatThePageShows)
{
    using enum CardStatus;
    constexpr DWORD BAD = 1, UNPROVEN = 3, GOOD = 5;
    // The defaults keep rows short but take part in the choice. A row that names no level runs
    // with 0, so Download with Browse expects the file's facts there, while the same pair at level
    // 3 expects the download topic.
    const struct
    {
        PageKind page;
        CardStatus status;
        const wchar_t* topic;
        DWORD level = 0;
        CardButtons buttons = CardButtons::Delete;
        DetectionType detection = SIGNATURE;
    } cases[] = {
        {PageKind::FileDetails, None, HELPTOPIC_BROWSEDETAILS},
        {PageKind::FileDetails, Browse, HELPTOPIC_FILEFACTS},
        {PageKind::Download, None, HELPTOPIC_TRUSTEDDOWNLOAD, GOOD},
        {PageKind::Download, FileDetails, HELPTOPIC_FILEFACTS, GOOD},
        {PageKind::Download, Browse, HELPTOPIC_DOWNLOAD, UNPROVEN},
        {PageKind::Download, Browse, HELPTOPIC_FILEFACTS},
        {PageKind::Download, FileDetails, HELPTOPIC_UNTRUSTEDDOWNLOAD, BAD},
        {PageKind::Download, ThreatDetails, HELPTOPIC_FILEFACTS, BAD},
        {PageKind::Signature, None, HELPTOPIC_SIGNATUREDETECTION},
        {PageKind::Signature, History, HELPTOPIC_FILEQUARANTINE},
        {PageKind::Exploit, None, HELPTOPIC_MAILWORM},
        {PageKind::Exploit, None, HELPTOPIC_FILEQUARANTINE, 0, CardButtons::Close},
        {PageKind::Behavioural, None, HELPTOPIC_BEHAVIOURALRISK},
        {PageKind::Behavioural, ThreatDetails, HELPTOPIC_FILEQUARANTINE, 0, CardButtons::Delete, ACTIVITY},
        {PageKind::Behavioural, History, HELPTOPIC_BEHAVIOURALDETAILS, 0, CardButtons::Delete, ACTIVITY},
        {PageKind::Quarantine, None, HELPTOPIC_QUARANTINEDFILE},
        {PageKind::None, None, HELPTOPIC_FILEFACTS},
    };
    for (const auto& row : cases)
    {
        const CProperties card = Card(row.page, row.status, row.detection);
        card.Set(CARDPROP_REPUTATIONLEVEL, row.level);
        card.Set(CARDPROP_BUTTONLAYOUT, row.buttons);
        // The address difference gives the row's index, which a failure message needs because the
        // rows have no names.
        EXPECT_EQ(ChooseHelpTopic(card), row.topic) << "case " << &row - cases;
    }

    // A firewall page has no topic to fall back on, so the answer is empty until the card brings
    // its own, which is then returned as it is.
    const CProperties firewall = Card(PageKind::Firewall, None);
    EXPECT_EQ(ChooseHelpTopic(firewall), std::nullopt);
    firewall.Set(CARDPROP_HELPTOPIC, L"rules");
    EXPECT_EQ(ChooseHelpTopic(firewall), L"rules");
}

TEST(CardRules, ARelatedCardGetsItsViewAndItsPlace)
{
    using enum CardStatus;
    using enum RelatedCardPlace;
    // The element is what was asked for on the card. Status and place are what PrepareRelatedCard
    // must decide, the first through the card and the second as its result.
    const struct
    {
        CProperties card;
        CardElement element;
        CardStatus status;
        RelatedCardPlace place;
    } cases[] = {
        {Card(PageKind::Signature, History), CardElement::Options, Options, OverThisCard},
        {Card(PageKind::Signature, None), CardElement::Details, ThreatDetails, OverThisCard},
        {Card(PageKind::Download, None), CardElement::Details, FileDetails, OverThisCard},
        {Card(PageKind::Firewall, None), CardElement::Details, Default, MainWindow},
        {Card(PageKind::Behavioural, Options, ACTIVITY), CardElement::Details, HistoryDetails, OverThisCard},
        {Card(PageKind::Behavioural, History, ACTIVITY), CardElement::Details, FileDetails, MainWindow},
    };
    for (const auto& row : cases)
    {
        SCOPED_TRACE(&row - cases);
        // Starting from Locked proves that the function itself frees the close mode, whatever view
        // it picks.
        row.card.Set(CARDPROP_CLOSEMODE, CloseMode::Locked);
        EXPECT_EQ(PrepareRelatedCard(row.card, row.element), row.place);
        EXPECT_EQ(row.card.Get(CARDPROP_STATUS), row.status);
        EXPECT_EQ(row.card.Get(CARDPROP_CLOSEMODE), CloseMode::Free);
        // The kind has to turn into FileDetails exactly when the view goes to the main window. A
        // card shown over this one keeps a different kind.
        EXPECT_EQ(row.card.Get(CARDPROP_CARDKIND) == CardKind::FileDetails, row.place == MainWindow);
    }

    const CProperties activity = Card(PageKind::Behavioural, History, ACTIVITY);
    PrepareRelatedCard(activity, CardElement::Options);
    EXPECT_EQ(activity.Get(CARDPROP_PRESETPAGESTYLE), CardButtons::Exclude);

    // These checks share one card and depend on their order, since each new user action replaces
    // the last. With no action stored, Options yields None while Details yields nothing at all.
    // Cancel is not adopted, Exclude is adopted from Options but not from Details, and Restore is
    // adopted from Details.
    EXPECT_EQ(AdoptedAction(activity, CardElement::Options), CardElement::None) << "it was never shown";
    EXPECT_EQ(AdoptedAction(activity, CardElement::Details), std::nullopt);
    activity.Set(CARDPROP_USERACTION, CardElement::Cancel);
    EXPECT_EQ(AdoptedAction(activity, CardElement::Options), std::nullopt);
    activity.Set(CARDPROP_USERACTION, CardElement::Exclude);
    EXPECT_EQ(AdoptedAction(activity, CardElement::Options), CardElement::Exclude);
    EXPECT_EQ(AdoptedAction(activity, CardElement::Details), std::nullopt);
    activity.Set(CARDPROP_USERACTION, CardElement::Restore);
    EXPECT_EQ(AdoptedAction(activity, CardElement::Details), CardElement::Restore);
}

TEST(CardRules, AnErrorNamesItsLikeliestCause)
{
    // One code can have several causes. 0x80070490 means a missing file while services run,
    // switched-off services when they do not, and held traffic when that flag is set as well. The
    // codes are DWORDs because these values do not fit a signed HRESULT without narrowing.
    const std::tuple<DWORD, bool, bool, UINT> cases[] = {
        {0x80070003, true, true, IDS_CARD_FILE_MISSING},     {0x80070490, true, false, IDS_CARD_FILE_MISSING},
        {0x80070490, false, false, IDS_CARD_SERVICES_OFF},   {0x80070490, false, true, IDS_CARD_TRAFFIC_HELD},
        {0x80070021, true, true, IDS_CARD_FILE_LOCKED},      {0x800700C1, true, true, IDS_CARD_NOT_A_PROGRAM},
        {0x800713AB, true, false, IDS_CARD_SERVICES_OFF},    {0x80070005, true, true, IDS_CARD_TRAFFIC_HELD},
        {0x80070005, false, false, IDS_CARD_SERVICE_FAILED},
    };
    for (const auto& [failure, servicesEnabled, trafficHeld, text] : cases)
        EXPECT_EQ(ChooseErrorTexts(static_cast<HRESULT>(failure), servicesEnabled, trafficHeld).text, text)
            << std::hex << failure;
}

TEST(CardFiles, ExplorerIsTheSystemsOwnAndGetsOneArgument)
{
    // The space and the comma are deliberate: either could split the path into several arguments
    // if the quotes were left out.
    const auto command = MakeExplorerCommand(L"D:\\drop box\\a,b.exe");
    ASSERT_TRUE(command);
    EXPECT_EQ(command->program.CompareNoCase(L"C:\\Windows\\explorer.exe"), 0);
    EXPECT_EQ(command->workingFolder.CompareNoCase(L"C:\\Windows"), 0);
    EXPECT_EQ(command->parameters, L"/select,\"D:\\drop box\\a,b.exe\"");

    // The trailing backslash has to go, as it would stand right before the closing quote and could
    // be read as escaping it.
    EXPECT_EQ(MakeExplorerCommand(L"D:\\drop\\")->parameters, L"/select,\"D:\\drop\"");
    // A quote inside the path would end the quoted part early and turn the rest into further
    // arguments, so no command is made at all.
    EXPECT_FALSE(MakeExplorerCommand(L"D:\\drop\\a\",/root,\"D:\\drop\\evil.exe"));
    EXPECT_HRESULT_FAILED(SelectInExplorer(L"no-folder.exe"));
}

TEST(CardFiles, TheAssemblyCacheFollowsItsRegistryKey)
{
    // A key of this process's own stands in for the machine's.
    UniqueRegistryKey machine, fusion;
    RegCreateKeyW(HKEY_CURRENT_USER, L"Software\\Corvan\\Machine", machine.Put());
    // From here on this process reads the key under the current user wherever it asks for the
    // machine's, so the real machine settings do not decide the answers.
    ASSERT_EQ(RegOverridePredefKey(HKEY_LOCAL_MACHINE, machine.Get()), ERROR_SUCCESS);
    EXPECT_FALSE(IsInAssemblyCache(L"C:\\Windows\\assembly\\a.dll"));

    // The mere presence of this key turns the lookup on. With no location stored, both default
    // folders count, and letter case does not matter.
    RegCreateKeyW(machine.Get(), L"SOFTWARE\\Microsoft\\Fusion", fusion.Put());
    EXPECT_TRUE(IsInAssemblyCache(L"c:\\WINDOWS\\Assembly\\a.dll"));
    EXPECT_TRUE(IsInAssemblyCache(L"C:\\Windows\\Microsoft.NET\\assembly\\a.dll"));
    // A matching prefix is not enough: the folder name must end where the cache's name ends.
    EXPECT_FALSE(IsInAssemblyCache(L"C:\\Windows\\assembly-line\\a.dll"));

    constexpr wchar_t MOVED[] = L"D:\\cache";
    // The size is in bytes and includes the terminator, here 9 characters or 18 bytes. The stored
    // location replaces the default folder instead of adding to it, as the next two checks show.
    RegSetKeyValueW(fusion.Get(), nullptr, L"CacheLocation", REG_SZ, MOVED, sizeof(MOVED));
    EXPECT_TRUE(IsInAssemblyCache(L"D:\\cache\\assembly\\a.dll"));
    EXPECT_FALSE(IsInAssemblyCache(L"C:\\Windows\\assembly\\a.dll"));

    constexpr BYTE DISABLED = 1;
    // The location is still stored, so the path that was accepted a moment ago is refused because
    // of this value alone.
    RegSetKeyValueW(fusion.Get(), nullptr, L"DisableCacheViewer", REG_BINARY, &DISABLED, sizeof(DISABLED));
    EXPECT_FALSE(IsInAssemblyCache(L"D:\\cache\\assembly\\a.dll"));
}

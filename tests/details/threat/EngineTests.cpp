/*
 * Tests what lies beneath the cards: the import of a threat from JSON, the lookup of category
 * texts, the collection of a threat's items and the decision who may read them. The tests of items
 * import a record, open it in the engine if asked to, and flatten the collected map into rows such
 * as "2001:stored". Access depends on the descriptor in the record and on the identity of the
 * calling thread, so tests of hidden items change that identity before they collect.
 */
#include "ThreatFixture.h"
#include "details/threat/AVThreatCategoryHelper.h"
#include "details/threat/NestedObjects.h"

namespace
{
constexpr const char* KNOWN_GUID = "{11111111-2222-3333-4444-555555555555}";

class ThreatEngine : public CThreatFixture
{
protected:
    ThreatItemAccessHelper ItemsOf(const Json& json)
    {
        // Kept in a member because the helper is given a plain reference to the record. The next
        // call replaces it, so a helper is for use before that.
        threat = ImportThreat(json);
        return {*threat, engine, access};
    }

    // Each item as "key:text".
    Rows Collect(const Json& json, HRESULT* opened = nullptr)
    {
        const ThreatItemAccessHelper helper = ItemsOf(json);
        Ref<IThreatObjectList> list;
        // Without the pointer the threat is not opened, and the items are collected with a null
        // list.
        if (opened)
            *opened = helper.OpenEngineThreat(list);

        ThreatItemMap items;
        EXPECT_OK(helper.CollectThreatItems(list.Get(), GetThreatType(*threat), items));
        Rows rows;
        for (const auto& [key, records] : items)
        {
            for (const ThreatItemRecord& record : records)
                rows.push_back(Formatted(L"%u:%s", key, record.text));
        }
        return rows;
    }

    CEngineModule engine;
    // One object serves all collections of a test. Its answer may stand once it is given, so the
    // identity has to be changed before the first.
    CReadAccess access;
    Ref<IThreatRecord> threat;
};

TEST_F(ThreatEngine, AMalformedThreatIsRefusedWithItsPlace)
{
    // So deep that a parser with one call for each level could run out of stack. It must end in an
    // ordinary complaint.
    constexpr size_t DEEP = 100'000;
    const std::string nested = R"({"source": {"md5": )" + std::string(DEEP, '[') + std::string(DEEP, ']') + "}}";
    // A complaint begins with the path to the wrong value, with places in a list counted from 0:
    // "items: 1: state" is the state of the second item.
    const std::pair<const char*, const char*> cases[] = {
        {"[", "must be an object"},
        {nested.c_str(), "must be an object"},
        {R"({"nmae": "x"})", "nmae: is not known"},
        {R"({"items": [{}, {"state": "gone"}]})", "items: 1: state: must be pending, "},
        {R"({"program": {"events": [{"time": "noon"}]}})", "program: events: 0: time: not a time"},
        {R"({"path": "a", "source": {"md5": "abc"}})", "source: md5: must be pairs"},
        {R"({"paths": "a"})", "paths: has the wrong kind of value"},
    };
    Ref<IThreatImport> scanner;
    ASSERT_OK(engine.Create(IThreatImport::ID, scanner));
    for (const auto& [json, expected] : cases)
    {
        Ref<cf::IValueObject> complaint;
        ASSERT_EQ(scanner->Import(json, &threat, &complaint), Win32Result(ERROR_INVALID_DATA)) << json;
        EXPECT_THAT(complaint->GetNarrowText(), testing::StartsWith(expected));
    }
}

TEST_F(ThreatEngine, CategoriesComeFromTheRightTableInTheInterfacesLanguage)
{
    // Language 1031 is German and 1033 is US English. Category 1 is there in both, while category
    // 2 exists only with a kind that is not asked for.
    WriteThreatData(R"({"categories": [{"id": 1, "language": 1031, "label": "Wurm"},
                                       {"id": 1, "language": 1033, "kind": 8, "label": "Worm", "text": "Spreads."},
                                       {"id": 2, "kind": 16, "label": "Internal", "text": "Not asked for."}],
                        "riskCategories": [{"id": 1, "label": "Adware", "text": "Advertises."}]})"_json);
    // A category goes before a risk category, and one that gives no text, like 2, does not fall
    // back to it. The threat's own label wins unless it is marked with another language than the
    // interface's: "Own" stays with 1033, but "Eigen" with 1031 gives way to "Worm". The longer
    // text comes from the table in either case.
    const std::tuple<const char*, const wchar_t*, const wchar_t*> cases[] = {
        {R"({"category": 1, "riskCategory": 1})", L"Worm", L"Spreads."},
        {R"({"riskCategory": 1})", L"Adware", L"Advertises."},
        {R"({"category": 2, "riskCategory": 1})", L"", L""},
        {R"({})", L"", L""},
        {R"({"category": 1, "label": "Own"})", L"Own", L"Spreads."},
        {R"({"category": 1, "label": "Own", "labelLanguage": 1033})", L"Own", L"Spreads."},
        {R"({"category": 1, "label": "Eigen", "labelLanguage": 1031})", L"Worm", L"Spreads."},
        {R"({"path": "a", "category": 1, "label": "Eigen", "labelLanguage": 1031})", L"Worm", L"Spreads."},
        {R"({"path": "a", "label": "Own"})", L"Own", L""},
    };
    AVThreatCategoryHelper categories(engine);
    for (const auto& [text, label, name] : cases)
    {
        const Json json = Json::parse(text);
        // Only this test's way to choose between the two pairs of methods; a path has no such
        // meaning for the lookup.
        const bool byId = json.contains("path");
        threat = ImportThreat(json);
        EXPECT_EQ(byId ? categories.GetThreatLabelById(*threat) : categories.GetThreatCategoryLabel(*threat), label)
            << text;
        EXPECT_EQ(byId ? categories.GetThreatNameById(*threat) : categories.GetThreatCategoryName(*threat), name)
            << text;
    }
    // A category without a text is an ordinary answer and not an error to report.
    EXPECT_EQ(ErrorReports(), "");
}

TEST_F(ThreatEngine, ABrokenDataFileIsReportedAndLeavesTheThreatsOwnFacts)
{
    // The object is never closed, so the file cannot be parsed. Only the category text depends on
    // it; the name and the path come from the record.
    WriteTestFile(DataPath(L"threats.json"), "{");
    UseThreat({{"type", "standard"}, {"name", "Mole"}, {"category", 2}, {"paths", {"C:\\a.exe"}}});
    Build();
    EXPECT_FALSE(card.Has(CARDPROP_CATEGORYTEXT));
    EXPECT_EQ(card.Get(CARDPROP_FILENAME), L"Mole");
    EXPECT_EQ(RowsOf(IDS_SECTION_FILES).size(), 1u);
    EXPECT_NE(ErrorReports(), "");
}

TEST_F(ThreatEngine, ItemsAreTheThreatsOwnOrTheStoresOrItsPaths)
{
    const Json stored = {{"guid", KNOWN_GUID}, {"items", R"([{"category": "file", "path": "stored"}])"_json}};
    WriteThreatData({{"threats", Json::array({stored})}});
    Json json = Standard(R"([{"category": "file", "path": "\\\\?\\C:\\own"}, {"path": "no category"},
                             {"category": "file", "path": "\\\\?\\UNC\\server\\own"}])"_json);
    // The threat now has all three sources of items. They are taken away one by one to show their
    // order: its own items, those stored under its guid, its paths.
    json.update({{"guid", KNOWN_GUID}, {"paths", {"one", "two"}}});

    HRESULT opened = E_FAIL;
    // The item without a category is skipped. The long-path prefix is dropped, and its UNC form
    // becomes the usual two backslashes.
    EXPECT_EQ(Collect(json, &opened), (Rows{LR"(2001:C:\own)", LR"(2001:\\server\own)"}));
    EXPECT_EQ(opened, S_OK);

    // An empty list counts as no items, so the store is asked.
    json["items"] = Json::array();
    EXPECT_EQ(Collect(json, &opened), Rows{L"2001:stored"});
    EXPECT_EQ(opened, S_OK);

    json.erase("guid");
    EXPECT_EQ(Collect(json, &opened), (Rows{L"2006:one", L"2006:two"}));
    // S_FALSE tells that the items were made from the paths. They get the key 2006 and not the
    // 2001 of a file.
    EXPECT_EQ(opened, S_FALSE);
    Ref<IThreatRecord> counts;
    // Has to be read before the next collection, which replaces the record.
    ASSERT_OK(GetNestedRecord(threat.Get(), THREATKEY_ITEMCOUNTS, counts));
    EXPECT_EQ(ReadValue(*counts, Property<DWORD>{2006}), 2u);

    json.erase("paths");
    EXPECT_EQ(Collect(json, &opened), Rows());
    EXPECT_EQ(opened, E_FAIL);
}

TEST_F(ThreatEngine, ChainsAreCollectedOrHiddenAsAWhole)
{
    ActAsStandardUser();
    Json archive = {{"type", "archive"}, {"paths", {"in", "\\\\?\\C:\\out"}}, {"access", SDDL_READABLE}};
    Json container = {{"type", "container"},
                      {"resolvedCount", 2},
                      {"unresolvedCount", 1},
                      {"contents", R"([{"paths": ["a", "z"]}, {"paths": ["b"]}])"_json}};
    // The keys are the places of the chains here, not categories: "b" belongs to the second chain
    // of the container.
    EXPECT_EQ(Collect(archive), (Rows{L"0:in", LR"(0:C:\out)"}));
    EXPECT_EQ(Collect(container), (Rows{L"0:a", L"0:z", L"1:b"}));

    archive["access"] = container["access"] = SDDL_UNREADABLE;
    // The archive's two paths shrink to one row. The container keeps three, all with the key 0, so
    // that neither names nor chains show through.
    EXPECT_EQ(Collect(archive), Rows{L"0:NO ACCESS"});
    EXPECT_EQ(Collect(container), Rows(3, L"0:NO ACCESS"));
}

TEST_F(ThreatEngine, AStandardUserSeesOnlyWhatADescriptorGrants)
{
    // Read access for any authenticated user is enough. The fourth entry denies everyone the right
    // to read the descriptor itself, which hides the item although full access is granted after
    // it. What cannot be checked is hidden as well.
    const std::pair<const char*, bool> cases[] = {
        {SDDL_READABLE, true},
        {"O:SYG:SYD:(A;;FR;;;AU)", true},
        {SDDL_UNREADABLE, false},
        {"O:SYG:SYD:(D;;RC;;;WD)(A;;FA;;;WD)", false},
        {"O:SYG:SYD:(A;;FA;;;S-1-5-21-1-2-3-4444)", false}, // another user's
        {"D:(A;;FA;;;WD)", false},                          // cannot be checked without an owner
        {"not a descriptor", false},
    };
    CReadAccess administrator;
    // Has to run before the change to a standard user. This object then goes on to read everything
    // in the list, even with the text that is no descriptor.
    ASSERT_OK(administrator.Prepare());

    // The administrator's answer stands, as the plugin is not asked again.
    ActAsStandardUser();
    for (const auto& [sddl, isReadable] : cases)
    {
        HRESULT opened = E_FAIL;
        const Json item = {{"category", "file"}, {"path", "secret"}, {"access", sddl}};
        EXPECT_EQ(Collect(Standard(Json::array({item})), &opened),
                  Rows{isReadable ? L"2001:secret" : L"2001:NO ACCESS"})
            << sddl;
        EXPECT_TRUE(administrator.MayRead(FromUtf8(sddl))) << sddl;
    }
    EXPECT_TRUE(access.MayRead(std::nullopt));
}

TEST_F(ThreatEngine, WithoutATokenOnlyWhatHasNoDescriptorIsReadable)
{
    ActAsStandardUser();
    // Made before the thread takes the anonymous token, so that only the access check meets it.
    const ThreatItemAccessHelper guarded = ItemsOf({{"type", "archive"}, {"paths", {"a"}}, {"access", SDDL_READABLE}});

    // An anonymous token cannot be opened, and the process's must not stand in for it.
    ASSERT_TRUE(ImpersonateSelf(SecurityAnonymous));
    // Takes the token off the thread again however the test ends, as later tests would otherwise
    // run with it.
    const ScopeExit revert([] { RevertToSelf(); });
    ThreatItemMap items;
    EXPECT_HRESULT_FAILED(guarded.CollectThreatItems(nullptr, ThreatType::Archive, items));
    // The failed collection must not leave part of the items behind.
    EXPECT_TRUE(items.empty());
    EXPECT_FALSE(guarded.IsThreatAccessible(nullptr));
    // The record has no descriptor under this key, so there is nothing to check and no token is
    // needed.
    EXPECT_TRUE(guarded.IsThreatAccessible(nullptr, SOURCETHREATKEY_ACCESS));
}
} // namespace

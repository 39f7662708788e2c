/*
 * Fills the card of a threat that was caught by what it did. BuildBehaviouralDetails splits by
 * detection type: a behavioural risk lists the observed events held in the record's item lists,
 * while the other types name the caught program and add its related threats, and a behavioural
 * file also adds the events of the program and its helpers. Both paths write single facts straight
 * into m_card and gather rows in m_sections. Those rows reach the card only through
 * BuildSectionList or CountRows, so they must all be added before that step.
 */
#include "SafeStringLoader.h"
#include "details/FileNames.h"
#include "details/threat/HalyxEventWrapper.h"
#include "details/threat/NestedObjects.h"
#include "details/threat/RichInfectionHelper.h"
#include "strings/ThreatStrings.h"

#include <cf/ErrorReport.h>
#include <cf/Time.h>

namespace
{
// The feature whose settings the card of a suspicious activity leads to.
constexpr GUID FEATURE_ActivityBlocking = "{3AF00980-FAF6-4D17-BD3B-030876B617A8}"_guid;

struct EventSection
{
    EventCategory category;
    Section section;
};

constexpr EventSection EVENT_SECTIONS[] = {
    {EventCategory::Registry, Section::Registry},      {EventCategory::Network, Section::Network},
    {EventCategory::Startup, Section::Startup},        {EventCategory::Service, Section::Startup},
    {EventCategory::SystemSetting, Section::Settings}, {EventCategory::BrowserSetting, Section::Settings},
};

// A service event, for instance, is listed under Startup and a browser setting under Settings. A
// category that the table lacks falls to Other, so its event still gets a row.
Section SectionOf(EventCategory category)
{
    const EventSection* found = std::ranges::find(EVENT_SECTIONS, category, &EventSection::category);
    return found == std::end(EVENT_SECTIONS) ? Section::Other : found->section;
}

// Replaces out with a fresh collection, so nothing of the previous event can show through in the
// next. A failed copy may leave out partly filled, so the result has to be checked before out is
// read.
HRESULT GetListedEvent(IThreatObjectList& events, DWORD index, CProperties& out)
{
    Ref<cf::IObject> object;
    RETURN_IF_FAILED(events.GetItem(index, ThreatObjectType::Properties, &object));
    const auto properties = object.As<IThreatPropertyObject>();
    RETURN_HR_IF(E_NOINTERFACE, !properties);

    out = CProperties::Create();
    return TraceIfFailed(properties->CopyTo(out.Collection()));
}

// A path that is empty or may not be read gives way to the name alone, and a missing name to the
// path alone. With neither the text is empty, which tells AddAffectedEngineItems to add no row.
Markup DescribeRelatedThreat(const CStringW& path, const std::optional<CStringW>& name)
{
    if (path.IsEmpty() || path == NO_ACCESS)
        return Markup::FromText(name.value_or(L""));
    if (!name)
        return Markup::FromText(path);
    return Markup::Load(IDS_ITEM_RELATED_THREAT).FormatMessage(FormatPathWithBoldName(path), *name);
}
} // namespace

HRESULT CRichInfectionHelper::BuildBehaviouralDetails() noexcept
{
    return Guarded([&] {
        Ref<IThreatRecord> threat;
        RETURN_IF_FAILED_EXPECTED(GetThreatRecord(threat));
        ReadThreatState(*threat);
        m_card.Set(CARDPROP_RUNTIMEFLAG, true);
        m_card.Set(CARDPROP_CATEGORYTEXT, SafeLoadStringById(IDS_CATEGORY_BEHAVIOUR));

        // A failure here does not end the work, because much of the card may be written by then.
        // It is returned only when there is no threat id; with an id, the lookup of the name below
        // decides the result.
        const HRESULT result = GetDetectionType() == DetectionType::BehaviouralRisk
                                   ? BuildRiskDetails(*threat)
                                   : BuildCaughtProgramDetails(*threat);
        const auto id = GetThreatId();
        if (!id)
            return result;

        CStringW name;
        // This runs last, so a name that the engine knows replaces the one that NameCaughtProgram
        // may have stored. An empty name leaves that one in place.
        RETURN_IF_FAILED_EXPECTED(m_engine.GetEngineRecordText(*id, name));
        if (!name.IsEmpty())
            m_card.Set(CARDPROP_DETECTIONNAME, name);
        return S_OK;
    });
}

// The status is set after the common details, so that it is the one that stands.
HRESULT CRichInfectionHelper::BuildRiskDetails(IThreatRecord& threat)
{
    BuildCommonDetails(threat, false);
    SetStatusText(IDS_STATUS_RISKY_BEHAVIOUR);
    return BuildEventListDetails(threat);
}

// A suspicious activity keeps the status that its producer gave; only the other types get one
// here.
HRESULT CRichInfectionHelper::BuildCaughtProgramDetails(IThreatRecord& threat)
{
    m_card.Set(CARDPROP_THREATLEVEL, RISK_HIGH);
    if (GetDetectionType() != DetectionType::SuspiciousActivity)
    {
        // A card that does not say counts as allowing the override, so only an explicit false
        // gives the text for a removed program.
        const bool mayOverride = m_card.Get(CARDPROP_ALLOWOVERRIDE).value_or(true);
        SetStatusText(mayOverride ? IDS_STATUS_PROGRAM_STOPPED : IDS_STATUS_PROGRAM_REMOVED);
    }
    return BuildBehaviouralFileDetails(threat, false);
}

// A status that the resources lack leaves the producer's own.
void CRichInfectionHelper::SetStatusText(UINT id)
{
    if (const CStringW status = SafeLoadStringById(id); !status.IsEmpty())
        m_card.Set(CARDPROP_STATUSTEXT, status);
}

// Fails for a record that does not say whether a restart is needed, though all else has been written.
HRESULT CRichInfectionHelper::BuildBehaviouralFileDetails(IThreatRecord& threat, bool countOnly)
{
    Ref<IThreatRecord> program;
    // The program's record is required. Without it the method ends before it has written anything.
    RETURN_IF_FAILED(GetNestedRecord(&threat, BEHAVIOURKEY_PROGRAM, program));
    RETURN_IF_FAILED(NameCaughtProgram(*program));
    if (GetDetectionType() == DetectionType::BehaviouralFile)
        AddEngineThreatEvents(threat, *program);
    // Replaces an id that the card already has, but only when the record carries one of its own.
    if (const auto id = ReadValue(threat, BEHAVIOURKEY_ID))
        m_card.Set(CARDPROP_THREATID, *id);
    // Must follow NameCaughtProgram, which may set the file path that this call keeps and puts
    // back.
    AddAffectedEngineItems(threat);

    // All rows are in by now. With countOnly the card gets just their number, so two rows under
    // Registry and one under Network give 3, and the list itself is not stored.
    if (countOnly)
        m_card.Set(CARDPROP_SECTIONROWCOUNT, m_sections.CountRows());
    else
        m_sections.BuildSectionList(m_card);

    bool needsRestart = false;
    RETURN_IF_FAILED(threat.GetBool(BEHAVIOURKEY_NEEDSRESTART.id, &needsRestart));
    m_card.Set(CARDPROP_RECORDFLAG8, needsRestart);
    return S_OK;
}

// Expects the detection type to be on the card already. Types other than a suspicious activity and
// a behavioural file get at most a path here and return with success.
HRESULT CRichInfectionHelper::NameCaughtProgram(IThreatRecord& program)
{
    constexpr DetectionType INVALID_TYPE{0xFFFFFFFF};

    // A path that the card already has wins over that of the record.
    if (const auto path = ReadValue(program, PROGRAMKEY_PATH); path && m_card.GetOrDefault(CARDPROP_FILEPATH).IsEmpty())
        m_card.Set(CARDPROP_FILEPATH, *path);

    const DetectionType type = GetDetectionType();
    // The path has been stored by this point, so it stays on the card even when the type is
    // refused.
    RETURN_HR_IF_EXPECTED(E_INVALIDARG, type == INVALID_TYPE);
    if (type == DetectionType::SuspiciousActivity)
    {
        // Here the producer's display name is that of the activity, and stays.
        if (const CStringW activity = m_card.GetOrDefault(CARDPROP_DISPLAYNAME); !activity.IsEmpty())
            m_card.Set(CARDPROP_DETECTIONNAME, activity);
        m_card.Set(CARDPROP_FEATUREDATA, 0);
        m_card.Set(CARDPROP_FEATUREID, FEATURE_ActivityBlocking);
    }
    else if (type != DetectionType::BehaviouralFile)
        return S_OK;

    // False for a suspicious activity, whose display name has to stay that of the activity.
    const bool store = type == DetectionType::BehaviouralFile;
    if (const CStringW name = GetFileDisplayName(m_card, m_card.GetOrDefault(CARDPROP_FILEPATH), store);
        !name.IsEmpty())
        SetFileNameProperty(name);
    return S_OK;
}

// The program's own events come first, so they lead the rows of each section. An event that a
// helper repeats with the same text is dropped by the section. A failure for one program does not
// keep the others from adding theirs.
void CRichInfectionHelper::AddEngineThreatEvents(IThreatRecord& threat, IThreatRecord& program)
{
    AddEventsOfProgram(program);

    Ref<IThreatObjectList> helpers;
    GetNestedThreatList(&threat, BEHAVIOURKEY_HELPERS, helpers);
    for (const Ref<IThreatRecord>& helper : RecordsOf(helpers.Get()))
        AddEventsOfProgram(*helper);
}

// Success means that the list was walked, not that a row was added: an event that cannot be read
// or described is passed over. A program without a list of events is an expected failure.
HRESULT CRichInfectionHelper::AddEventsOfProgram(IThreatRecord& program)
{
    Ref<IThreatObjectList> events;
    DWORD count = 0;
    RETURN_IF_FAILED_EXPECTED(GetNestedThreatList(&program, PROGRAMKEY_EVENTS, events));
    RETURN_IF_FAILED(events->GetCount(&count));
    for (DWORD index = 0; index < count; ++index)
    {
        if (CProperties event; SUCCEEDED(GetListedEvent(*events, index, event)))
            AddBehaviouralEvent(event, IDS_ACTION_NONE);
    }
    return S_OK;
}

// The events lie deep: the threat holds the item lists, the first of these holds items, and each
// item holds its event. If a list on the way is missing, the method returns before
// BuildSectionList and the card gets no list. An item without a readable event is skipped.
HRESULT CRichInfectionHelper::BuildEventListDetails(IThreatRecord& threat)
{
    Ref<IThreatRecord> lists;
    Ref<IThreatObjectList> items;
    DWORD count = 0;
    RETURN_IF_FAILED_EXPECTED(GetNestedRecord(&threat, THREATKEY_ITEMLISTS, lists));
    RETURN_IF_FAILED(GetNestedThreatList(lists.Get(), ITEMLISTKEY_FIRST, items));
    RETURN_IF_FAILED(items->GetCount(&count));
    for (DWORD index = 0; index < count; ++index)
    {
        Ref<IThreatRecord> item;
        if (CProperties event; SUCCEEDED(GetListRecord(*items, index, item)) &&
                               SUCCEEDED(GetNestedPropertyCollection(item.Get(), ITEMKEY_EVENT, event)))
            AddBehaviouralEvent(event, IDS_ACTION_OBSERVED);
    }
    return m_sections.BuildSectionList(m_card);
}

// An event that cannot be described for want of memory is left out, and the walk goes on with the next.
HRESULT CRichInfectionHelper::AddBehaviouralEvent(const CProperties& event, UINT note)
{
    return Guarded([&] {
        const auto type = event.Get(EVENTKEY_TYPE);
        const auto category = event.Get(EVENTKEY_CATEGORY);
        const auto kind = event.Get(EVENTKEY_DETAILKIND);
        // All three are needed: the type and the kind to word the event, the category to place it.
        RETURN_HR_IF(E_INVALIDARG, !type || !category || !kind);
        // Comes before the text is made, so an event that cannot be worded still counts towards
        // the time of last use.
        NoteEventTime(event);

        const Markup text = HalyxEventWrapper(event, *type, *kind).DescribeEvent();
        RETURN_HR_IF(E_FAIL, text.IsEmpty());

        const Section section = SectionOf(*category);
        // Goes by the section and not the category, so a service event marks the card as well.
        if (section == Section::Startup)
            m_card.Set(CARDPROP_ISSTARTUP, true);

        // A note that the user's language lacks is left out rather than shown in another.
        const Markup noteText = Markup::LoadFromFirstModule(note);
        m_sections.AddSectionItem(section, noteText.IsEmpty() ? text : text + ActionBlock(noteText));
        return S_OK;
    });
}

// The program was last used at its latest event.
void CRichInfectionHelper::NoteEventTime(const CProperties& event)
{
    // A missing time reads as 0 and leaves the card's value alone. Otherwise the later time wins
    // whatever the order of the events: 100, 300 and 200 seconds leave 300.
    if (const uint64_t time = event.GetOrDefault(EVENTKEY_TIME))
        m_card.Set(CARDPROP_LASTUSEDTIME,
                   std::max(SecondsFromFileTime(time), m_card.GetOrDefault(CARDPROP_LASTUSEDTIME)));
    else
    {
        TraceIfFailed(HR_NOT_FOUND);
        const cf::CErrorReport report(ERROR_NOT_FOUND);
    }
}

void CRichInfectionHelper::AddAffectedEngineItems(IThreatRecord& threat)
{
    // Each related threat writes its own path, but the card is about the program.
    const CStringW programPath = m_card.GetOrDefault(CARDPROP_FILEPATH);

    Ref<IThreatObjectList> list;
    GetNestedThreatList(&threat, BEHAVIOURKEY_RELATED, list);
    for (const Ref<IThreatRecord>& related : RecordsOf(list.Get()))
    {
        const Markup row = DescribeRelatedThreat(GetThreatFilePath(*related), ReadValue(*related, THREATKEY_NAME));
        if (!row.IsEmpty())
            m_sections.AddSectionItem(Section::RelatedThreats, row);
    }

    // Without a path for the program there is nothing to put back, and what the related threats
    // wrote stays.
    if (!programPath.IsEmpty())
        m_card.Set(CARDPROP_FILEPATH, programPath);
}

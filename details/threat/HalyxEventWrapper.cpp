/*
 * Words an event as up to three parts: the name of its type, a detail chosen by the event's kind,
 * and the process behind it. Each part is built from the event's properties and comes out empty
 * when a property that it needs is missing, so nothing here reports failure. The joining in
 * DescribeEvent then works with the parts that are left.
 */
#include "details/threat/HalyxEventWrapper.h"

#include "details/FileNames.h"
#include "strings/EventStrings.h"

#include <cf/Trace.h>

namespace
{
// Consecutive event types, whose names have consecutive ids.
struct EventTypeRun
{
    int32_t first;
    int32_t last;
    UINT firstName;
};

// Both ends of a run belong to it. Types 17, 47, 52 and 95 lie between runs and have no name. The
// string ids within a run must stay consecutive and in the order of the types, or events get the
// wrong names.
constexpr EventTypeRun EVENT_TYPES[] = {
    {1, 16, IDS_EVENT_STARTED_PROCESS},   {18, 46, IDS_EVENT_RUN_KEY},         {48, 50, IDS_EVENT_HOME_PAGE},
    {51, 51, IDS_EVENT_BROWSER_ADDON},    {53, 92, IDS_EVENT_BROWSER_TOOLBAR}, {93, 94, IDS_EVENT_READ_PASSWORDS},
    {96, 105, IDS_EVENT_ENCRYPTED_FILES},
};
} // namespace

Markup HalyxEventWrapper::DescribeEvent() const
{
    return Joined(Joined(LoadEventTypeText(), L": "_html, DescribeDetail()), L" "_html, DescribeProcess());
}

// A name that the user's language lacks is left out rather than shown in another. A type without a name has id 0.
Markup HalyxEventWrapper::LoadEventTypeText() const
{
    const auto run = std::ranges::find_if(
        EVENT_TYPES, [&](const EventTypeRun& types) { return m_nType >= types.first && m_nType <= types.last; });
    // The distance from the start of the run is added to its first id: type 50 lies in the run
    // from 48, so it gets IDS_EVENT_HOME_PAGE + 2.
    const UINT id = run == std::end(EVENT_TYPES) ? 0 : run->firstName + static_cast<UINT>(m_nType - run->first);
    Markup name = id ? Markup::LoadFromFirstModule(id) : Markup();
    if (name.IsEmpty())
        TraceWarning(L"Failed to load string id=%u", id);
    return name;
}

Markup HalyxEventWrapper::DescribeDetail() const
{
    // A kind that is not listed gives no detail, and the line still names the type and the
    // process.
    switch (m_eKind)
    {
    case EventDetail::ProcessChain:
        return DescribeProcessChain();
    case EventDetail::RegistryLocation:
    case EventDetail::StartupLocation:
        return DescribeLocation();
    case EventDetail::NetworkProvider:
        return DescribeLsp();
    case EventDetail::BrowserAddOn:
        return DescribeBho();
    case EventDetail::TargetProcess:
    case EventDetail::TargetWindow:
        return DescribeEndpoint();
    default:
        return {};
    }
}

// The second path is optional but is never shown without the first. The arrow is written as an
// entity because the literal is already markup.
Markup HalyxEventWrapper::DescribeProcessChain() const
{
    const auto path = m_event.Get(EVENTKEY_PATH);
    if (!path)
        return {};

    const auto next = m_event.Get(EVENTKEY_NEXTPATH);
    return FormatPathWithBoldName(*path) + (next ? L" &gt; "_html + FormatPathWithBoldName(*next) : Markup());
}

// A closing backslash is dropped before the value name is added, so "Software\Run\" with "Updater"
// becomes "Software\Run:Updater". Without a location the value name is not shown; without a value
// name the location stays as it is.
Markup HalyxEventWrapper::DescribeLocation() const
{
    CStringW location = m_event.GetOrDefault(EVENTKEY_LOCATION);
    if (const auto name = m_event.Get(EVENTKEY_VALUENAME); name && !location.IsEmpty())
        location =
            (location.View().ends_with(L'\\') ? location.Left(location.GetLength() - 1) : location) + L':' + *name;
    return Markup::FromText(location);
}

// Needs both a location and a provider path; only the protocol may be missing.
Markup HalyxEventWrapper::DescribeLsp() const
{
    const Markup location = DescribeLocation();
    const auto path = m_event.Get(EVENTKEY_PROVIDERPATH);
    if (location.IsEmpty() || !path)
        return {};

    const auto protocol = m_event.Get(EVENTKEY_PROTOCOL);
    return L"%s, LSP Path: %s"_html.Format(location, *path) +
           (protocol ? L", Protocol Name:%s"_html.Format(*protocol) : Markup());
}

// Needs both a location and an add-on id; only the path may be missing.
Markup HalyxEventWrapper::DescribeBho() const
{
    const Markup location = DescribeLocation();
    const auto id = m_event.Get(EVENTKEY_ADDONID);
    if (location.IsEmpty() || !id)
        return {};

    const auto path = m_event.Get(EVENTKEY_ADDONPATH);
    return L"%s, BHO GUID: %s"_html.Format(location, *id) +
           (path ? L", "_html + FormatPathWithBoldName(*path) : Markup());
}

Markup HalyxEventWrapper::DescribeEndpoint() const
{
    const auto path = m_event.Get(EVENTKEY_TARGETPATH);
    return path ? FormatPathWithBoldName(*path) + DescribeProcessId(EVENTKEY_TARGETID) : Markup();
}

// A process id without a name is not shown.
Markup HalyxEventWrapper::DescribeProcess() const
{
    const auto name = m_event.Get(EVENTKEY_PROCESSNAME);
    if (!name)
        return {};
    return L"(%s %s%s)"_html.Format(Markup::Load(IDS_EVENT_PERFORMED_BY), *name, DescribeProcessId(EVENTKEY_PROCESSID));
}

// Zero stands for a missing id. The comma belongs to the result, so callers append it directly and
// no stray comma is left when there is no id.
Markup HalyxEventWrapper::DescribeProcessId(Property<DWORD> key) const
{
    const DWORD id = m_event.GetOrDefault(key);
    return id != 0 ? L", %s:%lu"_html.Format(Markup::Load(IDS_EVENT_PROCESS_ID), id) : Markup();
}

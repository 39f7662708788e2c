#include "ThreatJson.h"

#include <avgate/ThreatItems.h>

namespace avgate
{
namespace
{
const Members EVENT = {
    {"type", EVENTKEY_TYPE},
    {"category", EVENTKEY_CATEGORY,
     OneOf<EventCategory>({
         {"registry", EventCategory::Registry},
         {"network", EventCategory::Network},
         {"startup", EventCategory::Startup},
         {"service", EventCategory::Service},
         {"process", EventCategory::Process},
         {"systemSetting", EventCategory::SystemSetting},
         {"browserSetting", EventCategory::BrowserSetting},
         {"other", EventCategory::Other},
     })},
    {"detail", EVENTKEY_DETAILKIND,
     OneOf<EventDetail>({
         {"none", EventDetail::None},
         {"path", EventDetail::ProcessChain},
         {"location", EventDetail::RegistryLocation},
         {"startupLocation", EventDetail::StartupLocation},
         {"provider", EventDetail::NetworkProvider},
         {"addOn", EventDetail::BrowserAddOn},
         {"target", EventDetail::TargetProcess},
         {"targetWindow", EventDetail::TargetWindow},
     })},
    {"time", EVENTKEY_TIME, ParseFileTime},
    {"process", EVENTKEY_PROCESSNAME},
    {"processId", EVENTKEY_PROCESSID},
    {"path", EVENTKEY_PATH, ReadPath},
    {"nextPath", EVENTKEY_NEXTPATH, ReadPath},
    {"location", EVENTKEY_LOCATION},
    {"valueName", EVENTKEY_VALUENAME},
    {"addOnId", EVENTKEY_ADDONID},
    {"addOnPath", EVENTKEY_ADDONPATH, ReadPath},
    {"providerPath", EVENTKEY_PROVIDERPATH, ReadPath},
    {"protocol", EVENTKEY_PROTOCOL},
    {"targetPath", EVENTKEY_TARGETPATH, ReadPath},
    {"targetId", EVENTKEY_TARGETID},
};

const Members ITEM = {
    {"category", ITEMKEY_CATEGORY,
     OneOf<ItemCategory>({
         {"registryEntry", ItemCategory::RegistryEntry},
         {"file", ItemCategory::File},
         {"process", ItemCategory::Process},
         {"service", ItemCategory::Service},
         {"infectedFile", ItemCategory::InfectedFile},
         {"hostsEntry", ItemCategory::HostsEntry},
         {"folder", ItemCategory::Folder},
         {"cookie", ItemCategory::Cookie},
         {"browserSetting", ItemCategory::BrowserSetting},
     })},
    {"action", ITEMKEY_ACTION,
     OneOf<ItemAction>(
         {{"remove", ItemAction::Remove}, {"repair", ItemAction::Repair}, {"terminate", ItemAction::Terminate}})},
    {"state", ITEMKEY_STATE,
     OneOf<ItemState>({
         {"pending", ItemState::Pending},
         {"notFound", ItemState::NotFound},
         {"done", ItemState::Done},
         {"untouched", ItemState::Untouched},
         {"failed", ItemState::Failed},
         {"accessDenied", ItemState::AccessDenied},
         {"inUse", ItemState::InUse},
         {"protected", ItemState::Protected},
     })},
    {"kind", ITEMKEY_KIND,
     OneOf<ItemKind>({
         {"runKey", ItemKind::RunKey},
         {"service", ItemKind::Service},
         {"browserAddOn", ItemKind::BrowserAddOn},
         {"shortcut", ItemKind::Shortcut},
     })},
    {"path", ITEMKEY_PATH, ReadPath},
    {"detail", ITEMKEY_DETAIL},
    {"moreValues", ITEMKEY_MOREVALUES},
    {"access", ITEMKEY_ACCESS},
    {"event", ITEMKEY_EVENT, PropertiesOf(EVENT)},
};

const Members SOURCE = {
    {"sha256", SOURCEKEY_DIGEST32, ReadDigest},
    {"md5", SOURCEKEY_DIGEST16, ReadDigest},
    {"location", Property<CStringW>{SOURCEKEY_LOCATION}},
};

const Members COMMUNITY = {
    {"path", COMMUNITYKEY_PATH, ReadPath},
    {"source", COMMUNITYKEY_SOURCE, InProperties(SOURCEPROP_SOURCE.id, RecordOf(SOURCE))},
    {"reputation", COMMUNITYKEY_REPUTATION, ReadPluginData},
    {"lineage", COMMUNITYKEY_LINEAGE, ReadPluginData},
    {"firstSeen", COMMUNITYKEY_FIRSTSEEN, ParseFileTime},
    {"users", COMMUNITYKEY_PREVALENCE},
};

const Members DEPENDENCY = {{"count", DEPENDENCYKEY_COUNT}};

const auto READ_LEVEL = OneOf<DWORD>({{"low", 0}, {"medium", 1}, {"high", 2}});

const Members SCAN_THREAT = {
    {"type", THREATKEY_TYPE,
     OneOf<ThreatType>({
         {"standard", ThreatType::Standard},
         {"archive", ThreatType::Archive},
         {"mailAttachment", ThreatType::MailAttachment},
         {"mailbox", ThreatType::Mailbox},
         {"masterBootRecord", ThreatType::MasterBootRecord},
         {"bootRecord", ThreatType::BootRecord},
         {"container", ThreatType::Container},
     })},
    {"state", THREATKEY_STATE,
     OneOf<ThreatState>({
         {"removed", ThreatState::Removed},
         {"repaired", ThreatState::Repaired},
         {"unresolved", ThreatState::Unresolved},
         {"failed", ThreatState::Failed},
         {"excluded", ThreatState::Excluded},
         {"ignored", ThreatState::Ignored},
         {"blocked", ThreatState::Blocked},
         {"partlyRemoved", ThreatState::PartlyRemoved},
         {"needsRepairTool", ThreatState::NeedsRepairTool},
         {"needsManualRemoval", ThreatState::NeedsManualRemoval},
         {"accessDenied", ThreatState::AccessDenied},
         {"interrupted", ThreatState::Interrupted},
     })},
    {"chainAction", THREATKEY_CHAINACTION,
     OneOf<ChainAction>(
         {{"none", ChainAction::None}, {"repaired", ChainAction::Repaired}, {"removed", ChainAction::Removed}})},
    {"flags", THREATKEY_FLAGS,
     OneOf<DWORD>({{"heuristic", THREATFLAG_HEURISTIC}, {"reputation", THREATFLAG_REPUTATION}})},
    {"guid", THREATKEY_GUID, ReadGuid},
    {"id", THREATKEY_ID},
    {"name", THREATKEY_NAME},
    {"level", THREATKEY_LEVEL, READ_LEVEL},
    {"found", THREATKEY_FOUNDTIME, ReadSeconds},
    {"lastUsed", THREATKEY_LASTUSEDTIME, ReadSeconds},
    {"needsRestart", THREATKEY_NEEDSRESTART},
    {"awaitsUser", THREATKEY_AWAITSUSER, ReadPlain<bool>},
    {"dependents", THREATKEY_DEPENDENCY, RecordOf(DEPENDENCY)},
    {"category", THREATKEY_PRIMARYCATEGORY},
    {"riskCategory", THREATKEY_SECONDARYCATEGORY},
    {"label", THREATKEY_LABEL},
    {"labelLanguage", THREATKEY_LABELLANGUAGE},
    {"subject", THREATKEY_MAILSUBJECT},
    {"sender", THREATKEY_MAILSENDER},
    {"recipients", THREATKEY_MAILRECIPIENTS},
    {"drive", THREATKEY_DRIVE},
    {"bootDrive", THREATKEY_BOOTDRIVE},
    {"access", THREATKEY_ACCESS},
    {"paths", THREATKEY_PATHS, ListOf([](const Json& path) { return cf::CreateStringValue(ReadPath(path)); })},
    {"items", THREATKEY_ITEMLISTS, InRecord(ITEMLISTKEY_FIRST, ListOf(RecordOf(ITEM)))},
    {"contents", THREATKEY_CONTENTS, ListOf(ReadThreat)},
    {"resolvedCount", THREATKEY_RESOLVEDCOUNT},
    {"unresolvedCount", THREATKEY_UNRESOLVEDCOUNT},
    {"file", THREATKEY_COMMUNITY, RecordOf(COMMUNITY)},
};

const Members SOURCE_THREAT = {
    {"path", SOURCETHREATKEY_PATH, ReadPath},
    {"name", SOURCETHREATKEY_NAME},
    {"category", SOURCETHREATKEY_CATEGORY},
    {"label", SOURCETHREATKEY_LABEL},
    {"labelLanguage", SOURCETHREATKEY_LABELLANGUAGE},
    {"level", SOURCETHREATKEY_LEVEL, READ_LEVEL},
    {"access", SOURCETHREATKEY_ACCESS},
    {"source", THREATKEY_SOURCE, InProperties(SOURCEPROP_SOURCE.id, RecordOf(SOURCE))},
};

const Members PROGRAM = {
    {"path", PROGRAMKEY_PATH, ReadPath},
    {"events", PROGRAMKEY_EVENTS, ListOf(PropertiesOf(EVENT))},
};

const Members BEHAVIOUR_THREAT = {
    {"program", BEHAVIOURKEY_PROGRAM, RecordOf(PROGRAM)},  {"helpers", BEHAVIOURKEY_HELPERS, ListOf(RecordOf(PROGRAM))},
    {"related", BEHAVIOURKEY_RELATED, ListOf(ReadThreat)}, {"id", BEHAVIOURKEY_ID},
    {"needsRestart", BEHAVIOURKEY_NEEDSRESTART},           {"file", THREATKEY_COMMUNITY, RecordOf(COMMUNITY)},
};
} // namespace

Ref<IThreatRecord> ReadThreat(const Json& threat)
{
    if (threat.contains("program"))
        return ReadRecord(BEHAVIOUR_THREAT, threat);
    return ReadRecord(threat.contains("path") ? SOURCE_THREAT : SCAN_THREAT, threat);
}
} // namespace avgate

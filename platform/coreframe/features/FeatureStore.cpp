#include "FeatureStore.h"

#include <cf/Guard.h>
#include <cf/Paths.h>
#include <cf/Text.h>

#include <random>

namespace cf::features
{
namespace
{
constexpr size_t MAX_NESTING = 4;

constexpr DWORD OFF = 0;
constexpr DWORD ON = 1;
constexpr DWORD NETWORK_UNRESTRICTED = 1;

// Not a number, so never taken for an entry.
constexpr const wchar_t* STAMP_NAME = L"Stamp";

// Cards are allowed, nothing is held, no priority is refused, and notifications slide in.
FeatureData DefaultsOf(const GUID& feature)
{
    constexpr DWORD SWITCH = 0, HOLD_ALLOWED = 3, NOTIFICATION_FLOOR = 16, POPUP_FLOOR = 17, USE_TOASTS = 41;

    DWORD session = 0;
    ProcessIdToSessionId(GetCurrentProcessId(), &session);

    if (feature == FEATURE_NotificationConfig)
        return {.values = {{{NOTIFICATION_FLOOR}, OFF}, {{POPUP_FLOOR}, OFF}, {{USE_TOASTS}, OFF}}};
    if (feature == FEATURE_NotificationHold)
        return {.settings = {{{SWITCH}, OFF}, {{HOLD_ALLOWED}, ON}}};
    if (feature == FEATURE_ToastSessions)
        return {.settings = {{{SWITCH, session}, ON}}};
    if (feature == FEATURE_PerformanceMonitoring)
        return {.values = {{{SWITCH}, ON}}};
    if (feature == FEATURE_NetworkCost)
        return {.settings = {{{SWITCH}, NETWORK_UNRESTRICTED}}};
    if (feature == FEATURE_AppCardGate)
        return {.settings = {{{SWITCH}, ON}}};
    return {};
}

const wchar_t* NameOf(FeaturePart part) noexcept
{
    return part == FeaturePart::Settings ? L"Settings" : L"Values";
}

DWORD NewStamp()
{
    static std::random_device random;
    return random();
}

CStringW NameOf(DWORD key)
{
    return Formatted(L"%lu", key);
}

// Nothing for a name that is no number.
std::optional<std::vector<DWORD>> KeyPath(std::vector<DWORD> parents, const CStringW& name)
{
    parents.push_back(wcstoul(name, nullptr, 10));
    return name == NameOf(parents.back()) && parents.size() <= MAX_NESTING ? std::optional(parents) : std::nullopt;
}

HRESULT WriteEntries(ISettingsTransaction& transaction, const CStringW& path, const CProperties& entries, size_t depth,
                     std::optional<DWORD> stamp = std::nullopt)
{
    Ref<ISettingsKey> stored;
    RETURN_HR_IF(E_INVALIDARG, !entries || depth > MAX_NESTING);
    RETURN_IF_FAILED(transaction.CreateKey(path, &stored));

    // In the same key as the entries, so that a reader sees both or neither.
    if (stamp)
        RETURN_IF_FAILED(stored->SetDword(STAMP_NAME, *stamp));
    for (const DWORD key : entries.Keys())
    {
        if (const auto number = entries.Get(Property<DWORD>{key}))
            RETURN_IF_FAILED(stored->SetDword(NameOf(key), *number));
        else if (const auto text = entries.Get(Property<CStringW>{key}))
            RETURN_IF_FAILED(stored->SetString(NameOf(key), *text));
        else
            RETURN_IF_FAILED(WriteEntries(transaction, JoinPath(path, NameOf(key)),
                                          entries.Get(CollectionProperty{key}), depth + 1));
    }
    return S_OK;
}

CProperties NestedIn(const CProperties& parent, DWORD key)
{
    if (!parent.Get(CollectionProperty{key}))
        parent.Set(CollectionProperty{key}, CreateKeyValueCollection());
    return parent.Get(CollectionProperty{key});
}
} // namespace

CFeatureStore::CFeatureStore(Ref<ISettingsManager> settings, const FeatureName& feature)
    : m_spSettings(std::move(settings)), m_feature(feature), m_sPath(JoinPath(L"Features", feature.name))
{
}

FeatureData CFeatureStore::Read() const
{
    FeatureData data = DefaultsOf(m_feature.id);
    if (Ref<ISettingsKey> key; SUCCEEDED(m_spSettings->OpenKey(m_sPath, &key)))
    {
        data.installed = ReadDword(*key, L"Installed").value_or(ON) != OFF;
        data.state = data.installed ? ReadDword(*key, L"State").value_or(data.state) : FEATURESTATE_UNAVAILABLE;
        ReadPart(FeaturePart::Settings, data.settings, data.settingsStamp);
        ReadPart(FeaturePart::Values, data.values, data.valuesStamp);
    }
    return data;
}

// Over the defaults. A write saves a part's entries with a new stamp, so the same stamp before and after the entries
// means that no write came between.
void CFeatureStore::ReadPart(FeaturePart part, Entries& entries, DWORD& stamp) const
{
    constexpr int ATTEMPTS = 3;

    const CStringW path = JoinPath(m_sPath, NameOf(part));
    const auto readStamp = [&] {
        Ref<ISettingsKey> key;
        return SUCCEEDED(m_spSettings->OpenKey(path, &key)) ? ReadDword(*key, STAMP_NAME).value_or(0) : 0;
    };
    const Entries defaults = entries;
    for (int attempt = 0; attempt < ATTEMPTS; ++attempt)
    {
        stamp = readStamp();
        entries = defaults;
        ReadEntries(path, {}, entries);
        if (readStamp() == stamp)
            return;
    }
}

void CFeatureStore::ReadEntries(const CStringW& path, const std::vector<DWORD>& parents, Entries& entries) const
{
    Ref<ISettingsKey> key;
    if (FAILED(m_spSettings->OpenKey(path, &key)))
        return;

    for (const CStringW& name : ValueNames(*key))
    {
        const auto keyPath = KeyPath(parents, name);
        if (const auto number = ReadDword(*key, name); keyPath && number)
            entries[*keyPath] = *number;
        else if (const auto text = ReadString(*key, name); keyPath && text)
            entries[*keyPath] = *text;
    }
    for (const CStringW& name : SubkeyNames(*key))
    {
        if (const auto keyPath = KeyPath(parents, name))
            ReadEntries(JoinPath(path, name), *keyPath, entries);
    }
}

HRESULT CFeatureStore::Write(FeaturePart part, const CProperties& changes) const
{
    const auto transactions = m_spSettings.As<ISettingsTransactions>();
    Ref<ISettingsTransaction> transaction;
    RETURN_HR_IF(E_NOINTERFACE, !transactions);
    RETURN_IF_FAILED(transactions->BeginTransaction(&transaction));
    RETURN_IF_FAILED(WriteEntries(*transaction, JoinPath(m_sPath, NameOf(part)), changes, 1, NewStamp()));
    RETURN_IF_FAILED(transaction->Commit());
    return S_OK;
}

HRESULT CFeatureStore::Watch(HANDLE event, Ref<IObject>& watch) const
{
    const auto watcher = m_spSettings.As<ISettingsWatcher>();
    RETURN_HR_IF(E_NOINTERFACE, !watcher);
    return watcher->WatchKey(m_sPath, event, &watch);
}

CProperties ToCollection(const Entries& entries)
{
    const auto root = CProperties::Create();
    for (const auto& [keys, value] : entries)
    {
        CProperties parent = root;
        for (const DWORD key : std::span(keys).first(keys.size() - 1))
            parent = NestedIn(parent, key);
        std::visit([&]<class T>(const T& entry) { parent.Set(Property<T>{keys.back()}, entry); }, value);
    }
    return root;
}
} // namespace cf::features

#pragma once

#include <cf/Features.h>
#include <cf/Settings.h>

#include <map>
#include <variant>

namespace cf::features
{
// The entries of a collection in a form that compares. A path of several keys leads into nested collections.
using Entries = std::map<std::vector<DWORD>, std::variant<DWORD, CStringW>>;

struct FeatureData
{
    bool operator==(const FeatureData&) const = default;

    bool installed = true;
    DWORD state = 1;
    Entries settings;
    Entries values;

    // New with each write, so that a change that is undone before anyone reads it is still seen to have been made.
    DWORD settingsStamp = 0;
    DWORD valuesStamp = 0;
};

enum class FeaturePart
{
    Settings,
    Values,
};

// One feature in the settings store, over its defaults:
//
//   Features\<name>            "Installed", "State"
//   Features\<name>\Settings   one value per key, named by its number; a nested collection is a sub-key; "Stamp"
//   Features\<name>\Values     the same
class CFeatureStore
{
public:
    CFeatureStore(Ref<ISettingsManager> settings, const FeatureName& feature);

    const FeatureName& Feature() const noexcept { return m_feature; }

    FeatureData Read() const;

    // Other processes see all of the changes or none.
    HRESULT Write(FeaturePart part, const CProperties& changes) const;

    HRESULT Watch(HANDLE event, Ref<IObject>& watch) const;

private:
    void ReadPart(FeaturePart part, Entries& entries, DWORD& stamp) const;
    void ReadEntries(const CStringW& path, const std::vector<DWORD>& parents, Entries& entries) const;

    const Ref<ISettingsManager> m_spSettings;
    const FeatureName m_feature;
    const CStringW m_sPath;
};

CProperties ToCollection(const Entries& entries);
} // namespace cf::features

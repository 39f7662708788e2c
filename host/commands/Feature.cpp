/*
 * Prints features as JSON, or changes one numbered entry of a feature's settings or values. Run
 * resolves the name through FindFeature; Describe and Change then load the object through
 * LoadFeature, where a null reference means that the feature is not installed.
 */
#include "Commands.h"
#include "JsonInput.h"

#include <cf/Features.h>

namespace
{
Ref<cf::IFeature> LoadFeature(const FeatureName& name)
{
    Ref<cf::IFeatureManager> manager;
    Check(cf::CreateObject(cf::IFeatureManager::ID, manager), "reach the feature service");

    Ref<cf::IFeature> feature;
    const HRESULT result = manager->GetFeature(name.id, &feature);
    // HR_NOT_FOUND bypasses Check so that it reaches the callers as null: Describe then prints
    // installed as false, while Change fails.
    if (result != HR_NOT_FOUND)
        Check(result, "load " + ToUtf8(name.name));
    return feature;
}

const FeatureName& FindFeature(const CStringW& name)
{
    // The result refers into FEATURE_NAMES itself, so Run can take its address for a span.
    for (const FeatureName& known : FEATURE_NAMES)
    {
        if (name.CompareNoCase(known.name) == 0)
            return known;
    }
    Fail("there is no feature \"" + ToUtf8(name) + "\"; \"tocsin feature\" lists them");
}

Json Describe(const FeatureName& name)
{
    const auto feature = LoadFeature(name);
    Json description = {{"name", ToUtf8(name.name)}, {"installed", static_cast<bool>(feature)}};
    if (!feature)
        return description;

    CProperties bag, settings, values;
    Check(feature->GetPropertyBag(bag.Put()), "read the feature's state");
    Check(feature->GetSettings(settings.Put()), "read the feature's settings");
    Check(feature->GetValues(values.Put()), "read the feature's values");
    description.update(
        {{"state", bag.GetOrDefault(FEATUREBAG_STATE)}, {"settings", ToJson(settings)}, {"values", ToJson(values)}});
    return description;
}

void Change(const FeatureName& name, const CStringW& collection, CArguments& arguments)
{
    if (collection != L"setting" && collection != L"value")
        Fail("a feature has a \"setting\" or a \"value\", not a \"" + ToUtf8(collection) + "\"");

    const std::string key = std::to_string(ParseNumber(arguments.Take("NUMBER")));
    const Json value = CJsonInput::Parse(ToUtf8(arguments.Take("JSON")), "the value").Raw();
    arguments.ExpectEnd();

    // The number serves as a JSON key: for setting 0 true the object is {"0": true}, and the
    // collection's name goes along with it.
    const CProperties changes = ToCollection({Json::object({{key, value}}), ToUtf8(collection)});
    const auto feature = LoadFeature(name);
    if (!feature)
        Fail(ToUtf8(name.name) + " is not installed");

    // The check at the top let only two names through, so whatever is not "setting" is "value"
    // here.
    const auto store = collection == L"setting" ? &cf::IFeature::SetSettings : &cf::IFeature::SetValues;
    Check((*feature.*store)(changes.Collection()), "change the feature");
}

void Run(CArguments& arguments)
{
    const auto name = arguments.TakeOptional();
    // A second argument exists only if a first one did, so name can be dereferenced. Change uses
    // up the remaining arguments, and the loop below then loads the feature again and prints its
    // state after the change.
    if (const auto collection = arguments.TakeOptional())
        Change(FindFeature(*name), *collection, arguments);
    arguments.ExpectEnd();

    for (const FeatureName& feature :
         name ? std::span(&FindFeature(*name), 1) : std::span<const FeatureName>(FEATURE_NAMES))
        PrintJson(Describe(feature));
}
} // namespace

const Command FEATURE_COMMAND{L"feature", "[NAME [setting|value NUMBER JSON]]",
                              "Prints the suite's features, or changes one: feature NotificationHold setting 0 true",
                              Run};

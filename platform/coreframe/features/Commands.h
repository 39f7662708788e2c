#pragma once

#include <cf/CountedObject.h>
#include <cf/Features.h>

namespace cf::features
{
// The command that RunCommand starts. Only the URL rating has one.
HRESULT AnswerRequest(const FeatureName& feature, const CProperties& arguments, CProperties& result);

// A feature's numbered commands. They open windows of the suite's main program, which learns of them from the file
// "feature-commands.jsonl" in the data folder.
class CCommandTarget final : public CCountedObject<IFeatureCommandTarget>
{
public:
    explicit CCommandTarget(const FeatureName& feature) noexcept : m_feature(feature) {}

    HRESULT IsCommandAvailable(DWORD command, bool* out) override;
    HRESULT ExecuteCommand(DWORD command, IKeyValueCollection* arguments, IObject** result) override;

private:
    bool Offers(DWORD command) const noexcept;

    const FeatureName m_feature;
};
} // namespace cf::features

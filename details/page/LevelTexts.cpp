#include "LevelTexts.h"

#include "SafeStringLoader.h"
#include "strings/BrandStrings.h"
#include "strings/CardPageStrings.h"

#include <span>

namespace
{
constexpr Verdict VERDICTS[] = {Verdict::Unknown, Verdict::Bad,  Verdict::Bad, Verdict::Unproven,
                                Verdict::Good,    Verdict::Good, Verdict::Good};

constexpr UINT LEVELS[] = {IDS_LEVEL_LOW, IDS_LEVEL_MEDIUM, IDS_LEVEL_HIGH};
constexpr UINT USAGE_LEVELS[] = {IDS_UNKNOWN, IDS_LEVEL_LOW, IDS_LEVEL_MODERATE, IDS_LEVEL_HIGH};
constexpr UINT AGES[] = {IDS_AGE_VERY_NEW, IDS_AGE_NEW, IDS_AGE_MATURE};
constexpr UINT PREVALENCES[] = {
    IDS_PREVALENCE_UNDER_5,
    IDS_PREVALENCE_UNDER_50,
    IDS_PREVALENCE_UNDER_100,
    IDS_PREVALENCE_HUNDREDS,
    IDS_PREVALENCE_THOUSANDS,
    IDS_PREVALENCE_TENS_OF_THOUSANDS,
    IDS_PREVALENCE_HUNDREDS_OF_THOUSANDS,
    IDS_PREVALENCE_MILLIONS,
};
constexpr UINT TRUST_LEVELS[] = {IDS_TRUST_UNKNOWN, IDS_TRUST_UNPROVEN,   IDS_TRUST_BAD,
                                 IDS_TRUST_POOR,    IDS_TRUST_FAVOURABLE, IDS_TRUST_GOOD};
constexpr UINT FINDINGS[] = {IDS_FINDING_UNPROVEN, IDS_FINDING_GOOD, IDS_FINDING_UNPROVEN, IDS_FINDING_POOR,
                             IDS_FINDING_POOR};

UINT StringOf(Rating step, std::span<const UINT> scale, UINT offTheScale)
{
    return step >= 0 && step < std::ssize(scale) ? scale[step] : offTheScale;
}

CStringW WithProductName(UINT format)
{
    CStringW product;
    return SafeLoadString(product, IDS_PRODUCT_SHORT_NAME) ? FormatStringById(format, product) : CStringW();
}
} // namespace

Verdict MapLevelToRating(DWORD reputationLevel)
{
    return reputationLevel < std::size(VERDICTS) ? VERDICTS[reputationLevel] : Verdict::Unknown;
}

CStringW LoadLevelText(Rating level)
{
    return SafeLoadStringById(StringOf(level, LEVELS, IDS_UNKNOWN));
}

CStringW LoadUsageLevelText(Rating level)
{
    return SafeLoadStringById(StringOf(level, USAGE_LEVELS, IDS_UNKNOWN));
}

CStringW LoadPrevalenceText(Rating prevalence)
{
    return WithProductName(StringOf(prevalence, PREVALENCES, IDS_PREVALENCE_UNKNOWN));
}

CStringW LoadTrustLevelText(Rating trust)
{
    if (trust == TRUST_TRUSTED)
        return WithProductName(IDS_TRUST_TRUSTED);
    return SafeLoadStringById(StringOf(trust < 0 ? TRUST_UNPROVEN : trust, TRUST_LEVELS, IDS_UNKNOWN));
}

CStringW LoadAgeText(Rating age)
{
    return SafeLoadStringById(StringOf(age, AGES, IDS_AGE_UNKNOWN));
}

CStringW LoadTrustDetailsText(Rating level, bool trusted)
{
    const CStringW finding = trusted ? WithProductName(IDS_FINDING_TRUSTED)
                                     : SafeLoadStringById(StringOf(level, FINDINGS, IDS_FINDING_UNPROVEN));
    if (finding.IsEmpty())
        return {};

    const bool isSafe = trusted || level == static_cast<Rating>(Verdict::Good);
    return finding + SafeLoadStringById(isSafe ? IDS_ADVICE_SAFE : IDS_ADVICE_CAREFUL);
}

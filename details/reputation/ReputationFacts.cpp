/*
 * Copies the facts of a reputation result into the card data. Tables pair a fact with its property
 * and a rule for when to write it; CopyAll sends them through Copy to Store, which applies the
 * rule and skips facts that the result lacks. Facts that need a conversion or a condition are
 * handled after the tables. The usage counters bypass Store and follow a rule of their own.
 */
#include "details/FileNames.h"
#include "details/reputation/FileAge.h"
#include "details/reputation/ReputationHelper.h"
#include "tocsin/CardProperties.h"

#include <cf/Guard.h>

namespace
{
enum class When
{
    Always,
    IfAbsent, // the producer of the card knows better
};

// T decides how the fact is read, through ReadFact: CStringW as text, uint64_t as 64 bits,
// anything else as 32 bits.
template <class T>
struct FactCopy
{
    Fact fact;
    Property<T> property;
    When when;
};

constexpr FactCopy<CStringW> TEXT_FACTS[] = {
    {Fact::Publisher, CARDPROP_PUBLISHER, When::Always},
    {Fact::Signature, CARDPROP_SIGNATURE, When::IfAbsent},
    {Fact::Version, CARDPROP_VERSION, When::IfAbsent},
};

constexpr FactCopy<Rating> RATING_FACTS[] = {
    {Fact::CpuRating, CARDPROP_CPURATING, When::Always},
    {Fact::MemoryRating, CARDPROP_MEMORYRATING, When::Always},
    {Fact::PerformanceRating, CARDPROP_PERFORMANCERATING, When::Always},
    {Fact::AgeRating, CARDPROP_AGERATING, When::IfAbsent},
    {Fact::UserTrustRating, CARDPROP_USERTRUSTRATING, When::IfAbsent},
    {Fact::TrustRating, CARDPROP_TRUSTRATING, When::Always},
    {Fact::ImageContextRating, CARDPROP_IMAGECONTEXTRATING, When::Always},
};

// The first-seen time is used twice. If the card has a base time of 100 and the result says 200,
// the base time stays 100 and the age time becomes 200.
constexpr FactCopy<uint64_t> TIME_FACTS[] = {
    {Fact::InstalledTime, CARDPROP_INSTALLEDTIME, When::IfAbsent},
    {Fact::LastUsedTime, CARDPROP_LASTUSEDTIME, When::IfAbsent},
    {Fact::FirstSeenTime, CARDPROP_AGEBASETIME, When::IfAbsent},
    {Fact::FirstSeenTime, CARDPROP_AGETIME, When::Always},
};

class CFactCopier
{
public:
    CFactCopier(const CProperties& card, IReputationResult& result) noexcept : m_card(card), m_result(result) {}

    void CopyAll() const
    {
        Copy(TEXT_FACTS);
        Copy(RATING_FACTS);
        Copy(TIME_FACTS);
        // T is spelled out because it cannot be deduced from a braced list.
        Copy<bool>({Fact::IsStartup, CARDPROP_ISSTARTUP, When::IfAbsent});
        // The raw value goes in only along with a rating stored just now, so a card that brought
        // its own rating does not get a value from another source beside it.
        if (Copy<Rating>({Fact::PrevalenceRating, CARDPROP_PREVALENCERATING, When::IfAbsent}))
            Copy<DWORD>({Fact::PrevalenceRating, CARDPROP_PREVALENCEVALUE, When::IfAbsent});

        // Location and name are not in the tables because they change on the way: the one is
        // URL-decoded, the other loses its quotes.
        Store(CARDPROP_LOCATION, ReadLocation(m_result), When::IfAbsent);
        if (const auto name = ReadText(m_result, Fact::Name))
            Store(CARDPROP_FILENAME, std::optional(WithoutQuotes(*name)), When::IfAbsent);
        if (const auto firstSeen = ReadQword(m_result, Fact::FirstSeenTime))
            FormatFileAge(m_card, *firstSeen);

        // A performance alert brings the values of its own moment.
        if (!m_card.Has(CARDPROP_PERFALERTTIME) && m_card.Has(CARDPROP_PERFDATATIME))
            CopyUsage();
    }

private:
    void CopyUsage() const
    {
        CopyCounter(Fact::UsageCpu, CARDPROP_USAGECPU);
        CopyCounter(Fact::UsageMemory, CARDPROP_USAGEMEMORY);
        CopyCounter(Fact::UsageHandles, CARDPROP_USAGEHANDLES);
        CopyCounter(Fact::UsageIoRead, CARDPROP_USAGEIOREAD);
        CopyCounter(Fact::UsageIoWrite, CARDPROP_USAGEIOWRITE);
    }

    template <class T>
    void CopyCounter(Fact fact, Property<T> property) const
    {
        // Unknown and zero are treated alike: neither is written, so a counter of 12 on the card
        // stays 12. Any other value replaces the card's.
        if (const T value = ReadFact<T>(m_result, fact).value_or(0))
            m_card.Set(property, value);
    }

    template <class T, size_t COUNT>
    void Copy(const FactCopy<T> (&copies)[COUNT]) const
    {
        for (const FactCopy<T>& copy : copies)
            Copy(copy);
    }

    template <class T>
    bool Copy(const FactCopy<T>& copy) const
    {
        return Store(copy.property, ReadFact<T>(m_result, copy.fact), copy.when);
    }

    // True only if there was a value, the rule let it through and Set succeeded; CopyAll relies on
    // this for the prevalence value. The card is asked for the property only under IfAbsent.
    template <class T>
    bool Store(Property<T> property, const std::optional<T>& value, When when) const
    {
        return value && (when == When::Always || !m_card.Has(property)) && m_card.Set(property, *value);
    }

    // Both are borrowed, which is enough because the copier lives only within one statement of
    // CopyReputationFacts.
    const CProperties& m_card;
    IReputationResult& m_result;
};
} // namespace

HRESULT CopyReputationFacts(const CProperties& card, IReputationResult* result)
{
    RETURN_HR_IF(E_POINTER, !card || !result);
    return Guarded([&] {
        CFactCopier(card, *result).CopyAll();
        return S_OK;
    });
}

/*
 * Turns the data of one alert into the text of a message center entry, in two steps on the same
 * object. Process keeps the alert, adds the section titles and, except for download advice, the
 * infection details. BuildMessage then refreshes the reputation facts in the same data and renders
 * them. Both steps share m_alert, so Process has to come first, or BuildMessage answers
 * E_INVALIDARG.
 */
#include "ObjectCreators.h"
#include "SafeStringLoader.h"
#include "appcard/MessageTexts.h"
#include "details/reputation/Plugin.h"
#include "details/reputation/ReputationHelper.h"
#include "details/threat/RichInfectionHelper.h"
#include "module/FrameworkResults.h"
#include "strings/MessageCenterStrings.h"
#include "tocsin/MessageCenter.h"

#include <variant>

namespace
{
constexpr std::pair<TextProperty, UINT> SECTION_TITLES[] = {
    {CARDPROP_MCTEXT1, IDS_MESSAGE_DETAILS},
    {CARDPROP_MCTEXT2, IDS_MESSAGE_ORIGIN},
    {CARDPROP_MCTEXT3, IDS_MESSAGE_ACTIVITY},
};

HRESULT StoreSectionTitles(const CProperties& alert)
{
    for (const auto& [key, id] : SECTION_TITLES)
    {
        CStringW title;
        // A title that cannot be loaded ends the loop. If the second is missing, the first is
        // already stored and the third is not, and Process goes no further.
        RETURN_HR_IF_EXPECTED(E_FAIL, !SafeLoadString(title, id));
        alert.Set(key, title);
    }
    return S_OK;
}

// What is known of the file today, or else what was known when the alert was raised.
void RefreshReputation(const CProperties& alert)
{
    Ref<IReputation> service;
    Ref<IReputationResult> result;
    MapFrameworkResult(CreatePxwObject(service));
    // Whether the service could be created is not tested on its own. The outcome of this query
    // alone decides between the fresh result and the one stored with the alert.
    if (FAILED(GetReputation(alert, service.Get(), result)))
        result = GetReputationResultProperty(alert);
    if (result)
        TraceIfFailed(CopyReputationFacts(alert, result.Get()));
}

// Turns the data of a past alert into its entry in the suite's message center. It has no window and no lock.
class CAppCardMessageCenter final : public CCountedObject<IAppCardMessageCenter>
{
public:
    HRESULT SetMode2(const MessageId* id) override
    {
        RETURN_HR_IF(E_POINTER, !id);
        m_mode = *id;
        return S_OK;
    }

    HRESULT SetMode1(DWORD value) override
    {
        m_mode = value;
        return S_OK;
    }

    HRESULT SetMode0(DWORD first, uint64_t second) override
    {
        m_mode = std::pair(first, second);
        return S_OK;
    }

    HRESULT Process(cf::IKeyValueCollection* alert) override
    {
        RETURN_HR_IF(E_INVALIDARG, !alert);
        m_alert = alert;
        return Guarded([&] {
            RETURN_IF_FAILED(StoreSectionTitles(m_alert));
            // An alert that names no kind yields an empty value, which differs from
            // DownloadAdvisor, so it gets the infection details too.
            if (m_alert.Get(CARDPROP_CARDKIND) != CardKind::DownloadAdvisor)
                RETURN_IF_FAILED(CRichInfectionHelper(m_alert).BuildRichInfectionDetails());
            return S_OK;
        });
    }

    HRESULT BuildMessage(cf::IValueObject** out) override
    {
        RETURN_HR_IF(E_INVALIDARG, !m_alert);
        RETURN_HR_IF(E_POINTER, !out);
        return Guarded(E_FAIL, [&] {
            RefreshReputation(m_alert);
            const Markup message = BuildMessageText(m_alert);
            RETURN_HR_IF(E_FAIL, message.IsEmpty());

            // Reached only with a finished message, so a failure above leaves the caller's old
            // value in place. That value is released here, so *out must hold null or a valid
            // reference on entry.
            Ref<cf::IValueObject>::Adopt(std::exchange(*out, nullptr)).Reset();
            cf::CreateStringValue(message.Html()).CopyTo(out);
            return S_OK;
        });
    }

private:
    CProperties m_alert;
    // Holds the mode that was set last: each setter replaces what another one stored, and
    // monostate means that none has been called.
    std::variant<std::monostate, std::pair<DWORD, uint64_t>, DWORD, MessageId> m_mode;
};
} // namespace

OBJRESULT CreateAppCardMessageCenterObject(const GUID& iid, void** out, cf::IModuleLifetime* manager)
{
    return CreateCountedObject<CAppCardMessageCenter>(iid, out, manager);
}

#pragma once

#include "details/threat/DetailSections.h"
#include "details/threat/ThreatItemAccessHelper.h"
#include "tocsin/CardProperties.h"

// Turns the threat record of a card's data into the texts, flags and sections that the card shows, and writes them
// into the same data. It lives for one build, on one thread. What a record lacks is left out; nothing public throws.
class CRichInfectionHelper
{
public:
    explicit CRichInfectionHelper(CProperties card) noexcept : m_card(std::move(card)) {}

    // The signature, behavioural and exploit cards, by CARDPROP_CARDKIND.
    bool BuildDetailsByCardType() noexcept;

    HRESULT BuildSignatureDetails(bool fromDownloadAdvisor) noexcept;

    // The message center's entry, for any detection type.
    HRESULT BuildRichInfectionDetails() noexcept;

    // Whether the data hold a threat record, and one that the user has not excluded.
    bool GetThreatState() noexcept;

    // The address of the threat's description. False for a threat without an id.
    bool SetResponseText() noexcept;

private:
    // RichInfectionHelper.cpp
    HRESULT GetThreatRecord(Ref<IThreatRecord>& out) const;
    DetectionType GetDetectionType() const { return m_card.GetOrDefault(CARDPROP_DETECTIONTYPE); }
    std::optional<DWORD> GetThreatId();
    std::optional<ThreatState> ReadThreatState(IThreatRecord& threat);
    ThreatState StateOf(IThreatRecord& threat) { return ReadThreatState(threat).value_or(ThreatState::Unresolved); }
    bool IsJudgedByReputationAlone(IThreatRecord& threat);
    bool IsOnlySuspected(IThreatRecord& threat);
    std::optional<CardButtons> GetPresetPageStyle() const;
    ThreatItemAccessHelper ItemsOf(IThreatRecord& threat) { return {threat, m_engine, m_access}; }
    Ref<IThreatObjectList> GetEngineThreat(IThreatRecord& threat);

    // SignatureDetails.cpp
    HRESULT BuildExploitDetails() noexcept;
    HRESULT BuildSourceRecordDetails(IThreatRecord& threat);
    HRESULT BuildCommonDetails(IThreatRecord& threat, bool withNames);
    void SetCategoryText(IThreatRecord& threat);
    void SetThreatDetailStrings(IThreatRecord& threat);
    void SetDependencyFlag(IThreatRecord& threat);
    void SetThreatLevel(IThreatRecord& threat);
    void SetSourceThreatLevel(IThreatRecord& threat);
    HRESULT StoreCommunityFacts(IThreatRecord& threat);

    // StatusText.cpp
    void BuildStatusText(IThreatRecord& reported, bool fromDownloadAdvisor);
    UINT ChooseStatusText(IThreatRecord& threat, ThreatState state);
    CStringW BuildRemediationText(IThreatRecord& threat, ThreatState state);
    bool IsStatusOverrideCase(IThreatRecord& threat);

    // ThreatNames.cpp
    void BuildThreatAndFileName(IThreatRecord& threat, bool withNames);
    CStringW FindCarrierName(IThreatRecord& threat);
    CStringW GetThreatFileName(IThreatRecord& threat);
    CStringW GetThreatFilePath(IThreatRecord& threat);
    void SetFileNameProperty(const CStringW& name);

    // ItemSections.cpp
    HRESULT BuildAffectedItemSections(IThreatRecord& threat);
    void AddCategoryItemSections(const ThreatItemMap& items, IThreatRecord& threat);
    void NoteStandardThreat(const ThreatItemMap& items);
    void BuildItemChainEntry(std::span<const ThreatItemRecord> chain, const Markup& outcome);

    // BehaviouralDetails.cpp
    HRESULT BuildBehaviouralDetails() noexcept;
    HRESULT BuildRiskDetails(IThreatRecord& threat);
    HRESULT BuildCaughtProgramDetails(IThreatRecord& threat);
    void SetStatusText(UINT id);
    HRESULT BuildBehaviouralFileDetails(IThreatRecord& threat, bool countOnly);
    HRESULT NameCaughtProgram(IThreatRecord& program);
    void AddEngineThreatEvents(IThreatRecord& threat, IThreatRecord& program);
    HRESULT AddEventsOfProgram(IThreatRecord& program);
    HRESULT BuildEventListDetails(IThreatRecord& threat);
    HRESULT AddBehaviouralEvent(const CProperties& event, UINT note);
    void NoteEventTime(const CProperties& event);
    void AddAffectedEngineItems(IThreatRecord& threat);

    // MessageDetails.cpp
    void BuildActivityEntry();
    HRESULT BuildThreatEntry(DetectionType type, IThreatRecord& threat);
    HRESULT BuildSignatureEntry(IThreatRecord& threat);
    std::optional<UINT> ChooseFileSentence(IThreatRecord& threat);
    void BuildFileEntry(IThreatRecord& threat, const CStringW& file, std::optional<UINT> sentence);
    void BuildSourceRecordEntry(IThreatRecord& threat);
    DWORD CountDetailRows(DetectionType type, IThreatRecord* threat);
    void SetRestoreTexts();

    const CProperties m_card;
    CEngineModule m_engine;
    CReadAccess m_access;
    CDetailSections m_sections;
    bool m_bListedCookie = false;
    bool m_bListedOtherItem = false;
    bool m_bItemInUse = false;
};

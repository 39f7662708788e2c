#pragma once

#include "CrvHTMLDocumentImpl.h"
#include "appcard/CardRules.h"
#include "appcard/DetailsSink.h"
#include "appcard/WatchFileThread.h"
#include "details/page/HTMLGeneratorHelper.h"
#include "details/reputation/ActionsGrid.h"
#include "module/WindowRegistration.h"
#include "module/features/FeatureWrapper.h"
#include "telemetry/clicks/uiTelemetryHelper.h"
#include "tocsin/AlertInterfaces.h"
#include "tocsin/AppCard.h"
#include "tocsin/AppCardDocument.h"
#include "tocsin/MetroNotification.h"

// What all application cards share, from their start-up to their owner's last notice. Apart from its three own
// interfaces a card runs on its window's thread alone: background work reaches it by posted messages.
//
// A handler that waits for the user dispatches messages, so the card may have closed when the wait returns. The
// engine keeps the document and its members until then; only IsLeaving tells.
class CAppCardBaseDocument : public CImplements<CHtmlDocumentBase, IAppCardDocument, IAppCardCallback, IAlertCommands>
{
public:
    OBJRESULT FinalConstruct() override;

    HRESULT SetAlertData(cf::IKeyValueCollection* data) override;
    HRESULT SetOwner(void* owner) override;
    HRESULT GetElementId(CardElement element, cf::IValueObject** out) override;
    HRESULT GetDialogWindow(HWND* window) override;
    HRESULT CopyCardData(cf::IKeyValueCollection** destination) override;
    HRESULT DetachOwner() override;
    bool SetCommands(const wchar_t* commands) override;

    const wchar_t* GetPageUrl() override { return L"res://APPCARD.HTM"; }
    HRESULT AdjustWindowStyle(HtmlWindowStyle* style) override;
    HRESULT OnWindowCreated(IHtmlHostWindow* window) override;
    HRESULT OnElementEvent(IHtmlPage* page, IHtmlPageObject* element, IHtmlEvent* event, bool* handled) override;
    HRESULT OnScriptCallback(IHtmlPage* page, IHtmlScriptCall* call, bool* handled) override;
    BOOL ProcessWindowMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result,
                              DWORD mapId) final;
    HRESULT OnTimer(UINT_PTR id) override;
    HRESULT OnClose() override;
    HRESULT OnClosing(int* result) final;
    HRESULT OnClosed() final;

protected:
    explicit CAppCardBaseDocument(CardSlot slot = CardSlot::None) : m_eSlot(slot) {}

    void* FindInterface(const GUID& iid) override;

    // The steps that a kind of card replaces. All of them run under an exception guard.
    HRESULT OnDocumentReady() override { return FinishDocumentReady(); }
    virtual HRESULT FillFromAlert() { return E_NOTIMPL; }
    virtual HRESULT AfterFill() { return E_NOTIMPL; }
    virtual HRESULT OnAppCardInit();
    virtual HRESULT ShowZoomPopup() { return E_NOTIMPL; }
    virtual HRESULT SetPerformanceMonitoring(bool) { return E_NOTIMPL; }
    virtual HRESULT ToggleExclusion() { return E_NOTIMPL; }

    // The answer to RequestDetails; never called on a card that is closing.
    virtual HRESULT OnDetails(IReputationResultList& details);

    // Nothing for a message that is not the card's.
    virtual std::optional<LRESULT> OnCardMessage(UINT message, WPARAM wParam, LPARAM lParam);

    // Once, as soon as the card is sure to close, on whatever road.
    virtual void StopOwnWork() {}

    // Start-up, in the order of use. After AttachAppCardObject has succeeded, Card and CardPage are there until the
    // window has gone, and so is Reputation unless the community data plugin gave no service.
    HRESULT AttachAppCardObject();
    HRESULT CheckCardReady() const;
    void EnsureFileName() const;

    // True when an earlier card of this file stays: this one is closing then, and its start-up answers E_ABORT.
    bool RegisterOneCardPerFile();
    HRESULT FillPage();
    HRESULT StartLineageJob();
    HRESULT AddJob(Ref<cf::CJob> job) { return m_jobs.Add(std::move(job)); }
    HRESULT RequestDetails();
    HRESULT FinishDocumentReady();
    void BringCardToFront() const;

    CProperties Card() const;
    HWND CardWindow() const noexcept { return m_hCardWnd; }
    IReputation* Reputation() const noexcept { return m_spReputation.Get(); }

    // Without its long-path prefix; empty when the card has none.
    CStringW FilePath() const;

    // The element "appcard", whose properties steer the page.
    IHtmlPageObject* CardPage() const noexcept { return m_spCardPage.Get(); }
    HRESULT SetPageString(const char* name, const wchar_t* value) const;
    HRESULT SetPageInt(const char* name, int value) const;

    // On the engine's page document: E_FAIL once the engine has taken it back, while the window still lives.
    HRESULT CallPageScript(const char* name, const JsonRecord& arguments) const;
    HRESULT FindPageObject(const char* name, Ref<IHtmlPageObject>& element) const;

    HRESULT PostToCard(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
    HRESULT NotifyOwnerRefresh();
    bool IsLeaving() const noexcept { return m_bLeaving; }

private:
    struct Click
    {
        CardElement element;
        const wchar_t* id;
        IHtmlPageObject* source; // may be null
    };

    static CStringW ElementIdOf(CardElement element);
    static std::optional<CardElement> FindCardElement(const wchar_t* id);
    HRESULT NotifyOwner(CardNotice notice);
    HWND NotifyWindow() const;

    // CardStartup.cpp
    HRESULT AttachOwner();
    CWindowRegistration Registration(CardSlot slot) const;
    void ShowOptionState() const;

    // CardEvents.cpp
    HRESULT OnAppCardElementEvent(IHtmlPageObject* source, IHtmlEvent& event);
    std::optional<HRESULT> OnNamedElement(std::wstring_view id, IHtmlPageObject* source);
    HRESULT OnNumberedElement(const Click& click);
    HRESULT OnTestcaseImageSaved(int number, bool& handled) const;
    HRESULT OnHandleCallback(int value);

    // CardActions.cpp
    HRESULT ConfirmAndClose(const Click& click);
    HRESULT StoreOption(const Click& click) const;
    HRESULT ShowAppCardHelp() const;
    HRESULT LocateFile() const;
    HRESULT OpenResponseAddress(bool decode) const;
    HRESULT OpenSiteReport() const;
    HRESULT OpenAddress(const CStringW& address) const;
    HRESULT OnGraphSwitch();
    HRESULT OnExclusionSwitch();
    HRESULT SubmitTrustFromElement(const Click& click);
    HRESULT ShowUserTrust(Rating rating) const;
    HRESULT AnnounceUserTrust(Rating rating) const;

    // RelatedCard.cpp
    HRESULT OpenRelatedCard(CardElement element);
    HRESULT ShowRelatedCard(const Ref<IAppCardAlert>& alert, const CProperties& related, CardElement element);
    void CloseRelatedCard() const;

    // CardMessages.cpp
    std::optional<LRESULT> OnRegisteredMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void OnUserTrustDone(Rating rating) const;
    LRESULT OnDetailsArrived();
    LRESULT OnImmersiveRequest();
    void SendPageCommands() const;
    void OnCardError(HRESULT failure);

    // CardFileInfo.cpp
    LRESULT OnFileInfoReady();
    void ShowFileState();
    LRESULT ShowLineage(const CStringW& rows);
    void ShowDigests() const;
    void OnFileGone();
    void OnDeviceRemoved();

    // CardOnline.cpp
    HRESULT RequestOnlineCheck() const;
    LRESULT OnOnlineCheckDone(bool reachable);
    void ShowOnlineAnswer(IReputationResult& result) const;
    HRESULT RequestUrlRating(const CStringW& location);
    HRESULT OnWebVetRating(Rating rating) const;
    HRESULT ResolveLocationUrl(const CStringW& location, CStringW& address) const;

    // CardClosing.cpp
    HRESULT CloseCard(std::optional<CardElement> action = std::nullopt);
    HRESULT YieldToOtherCard();
    bool MayClose() const;
    bool AskPageToConfirm(const json::value& question) const;
    void WindDown();

    // Guards what the owner reaches from other threads, and is never held across a call.
    cf::CCriticalSection m_lock;
    CProperties m_card;
    Ref<IAppCardOwnerSink> m_spOwnerSink;
    void* m_pOwner = nullptr;
    std::atomic<HWND> m_hCardWnd = nullptr;

    HWND m_hOwnerWnd = nullptr;
    Ref<IHtmlPageObject> m_spCardPage;
    Ref<CHTMLGeneratorHelper> m_spPageBuilder;
    Ref<IReputation> m_spReputation;
    ActionTypeMap m_actionTypes;
    CStringW m_sTitle;

    CardSlot m_eSlot;
    CStringW m_sRegistrationKey; // empty for a card without a digest

    bool m_bRunCommandsOnOpen = false;
    bool m_bFirstFileInfo = true;
    UINT m_nLineageRetries = 0;
    bool m_bHidden = false;
    bool m_bReplaced = false;
    bool m_bLeaving = false;    // the answer stands, and WM_CLOSE is on its way or has passed
    const cf::CEvent m_closing; // set when it has passed, which ends the card's own waits

    Ref<IAppCardAlert> m_spRelatedCard;
    Ref<IMetroNotification> m_spToast;
    uiTelemetryHelper m_clicks;
    CFeatureWrapper m_urlRating;
    const std::shared_ptr<CFileInspector> m_spInspector = std::make_shared<CFileInspector>();
    Ref<WatchFileThread> m_spFileWatch;
    const Ref<CDetailsSink> m_spDetailsSink = MakeObject<CDetailsSink>();
    cf::CJobQueue m_jobs;
};

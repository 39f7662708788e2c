#pragma once

#include "appcard/Mailbox.h"
#include "module/features/FeatureManager.h"

#include <crv/HtmlPage.h>

#include <map>

// Watches suite features for a document, and tells it of their changes on its window's thread.
class CUpdateHelper
{
public:
    explicit CUpdateHelper(std::vector<GUID> featureIds);

    // Loads the features, once until Unsubscribe. `window` is to receive RWM_FEATURESTATECHANGED.
    HRESULT Refresh(HWND window) noexcept;
    void Subscribe();
    void Unsubscribe();

    // An empty wrapper for a feature that is not loaded.
    CFeatureWrapper& GetState(const GUID& featureId);

    // The document's answer to RWM_FEATURESTATECHANGED.
    LRESULT OnFeatureMessage() noexcept;

protected:
    ~CUpdateHelper() = default;

    virtual void OnFeatureStateChanged(const GUID& featureId) = 0;

private:
    const std::vector<GUID> m_featureIds;
    CFeatureWrapper m_emptyFeature;
    CMailbox<GUID> m_changes;

    // After the mailbox, which the wrappers' callbacks use until they are destroyed.
    std::map<GUID, CFeatureWrapper, cf::GuidLess> m_features;
};

// Whether the feature is switched on. When that cannot be read, `on` keeps what it held.
HRESULT GetFeatureBoolValue(CFeatureWrapper& feature, bool& on) noexcept;

// Hands the two numbers of RWM_APPCARD_FORWARD to a document's page.
struct CUpdateIdxCallback
{
    static LRESULT OnUpdateIdx(IHtmlPage* page, WPARAM mask, LPARAM index) noexcept;
};

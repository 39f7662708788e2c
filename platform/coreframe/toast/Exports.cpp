#include "Balloon.h"
#include "PlainText.h"
#include "ToastStrings.h"

#include <cf/ObjectTable.h>
#include <cf/Paths.h>
#include <cf/Toast.h>

namespace
{
CStringW OwnString(UINT id)
{
    return cf::LoadModuleString(ThisModule(), id).value_or(L"");
}

// Sends toasts as shell notifications. Every id but a notification's reminds the user of the window that the
// parameter names. For one thread at a time.
class CToastSender final : public CCountedObject<IToastSender, IMetroNotificationSink>
{
public:
    // Only the texts are kept, so that a toast keeps none of its caller's objects alive.
    HRESULT SetSink(cf::IObject* object) override
    {
        RETURN_HR_IF(E_POINTER, !object);
        const CProperties content = Ref(object).As<cf::IKeyValueCollection>();
        RETURN_HR_IF(E_NOINTERFACE, !content);
        return Guarded([&] {
            m_sCaption = content.GetOrDefault(TOASTPROP_CAPTION).Trim();
            m_sText = cf::PlainTextOf(content.GetOrDefault(TOASTPROP_TEXT).View());
            return S_OK;
        });
    }

    void SetParam(uint64_t parameter) override { m_hWindow = reinterpret_cast<HWND>(parameter); }

    OBJRESULT Show(DWORD toastId, const wchar_t* applicationId) override
    {
        RETURN_HR_IF(OBJERR_INVALIDARG, !applicationId || !*applicationId);
        return Guarded(OBJERR_OUTOFMEMORY, [&] {
            const cf::Balloon balloon = BalloonFor(toastId);
            RETURN_HR_IF(OBJERR_INVALIDARG, balloon.text.IsEmpty());
            return SUCCEEDED(cf::ShowBalloon(balloon)) ? OBJ_OK : OBJERR_UNEXPECTED;
        });
    }

private:
    // The shell shows nothing without a text, so a caption that stands alone becomes the text.
    cf::Balloon BalloonFor(DWORD toastId) const
    {
        const CStringW title = OwnString(IDS_TOAST_TITLE);
        if (toastId != TOASTID_NOTIFICATION)
            return {title, OwnString(IDS_TOAST_REMINDER), m_hWindow};
        if (m_sText.IsEmpty())
            return {title, m_sCaption, m_hWindow};
        return {m_sCaption.IsEmpty() ? title : m_sCaption, m_sText, m_hWindow};
    }

    CStringW m_sCaption;
    CStringW m_sText;
    HWND m_hWindow = nullptr;
};

constexpr ObjectEntry OBJECTS[] = {
    {IToastSender::ID, CreateCountedObject<CToastSender>},
};
} // namespace

EXPORT_OBJECT_TABLE(OBJECTS)

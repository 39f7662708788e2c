#include <cf/ObjectTable.h>
#include <cf/Settings.h>
#include <gspwd/Consent.h>

namespace
{
constexpr const wchar_t* CONSENT_CAPTION = L"Confirm this change";
constexpr const wchar_t* CONSENT_QUESTION = L"This changes how your computer is protected.\n\nDo you want to continue?";

// The setting "Restricted" of the key "Consent" makes an administrator count as a standard user.
bool MayManageSuite()
{
    BYTE administrators[SECURITY_MAX_SID_SIZE];
    DWORD size = sizeof(administrators);
    BOOL isMember = FALSE;
    return CreateWellKnownSid(WinBuiltinAdministratorsSid, nullptr, administrators, &size) &&
           CheckTokenMembership(nullptr, administrators, &isMember) && isMember &&
           cf::ReadSharedDword(L"Consent", L"Restricted").value_or(0) == 0;
}

class CConsent final : public CCountedObject<IPwdPlugin, IPwdFeaturePolicy>
{
public:
    HRESULT Launch(HMODULE, HWND owner, DWORD) override
    {
        const int answer = MessageBoxW(owner, CONSENT_QUESTION, CONSENT_CAPTION,
                                       MB_YESNO | MB_DEFBUTTON2 | MB_ICONWARNING | MB_SETFOREGROUND);
        return answer == IDYES ? S_OK : Win32Result(ERROR_CANCELLED);
    }

    bool Query() override { return Guarded(MayManageSuite); }

    HRESULT QueryFeature(bool* needsConsent, const GUID&) override
    {
        RETURN_HR_IF(E_POINTER, !needsConsent);
        *needsConsent = !Query();
        return S_OK;
    }
};

constexpr ObjectEntry OBJECTS[] = {
    {IPwdPlugin::ID, CreateCountedObject<CConsent>},
    {OBJID_PwdFeaturePolicy, CreateCountedObject<CConsent>},
};
} // namespace

EXPORT_OBJECT_TABLE(OBJECTS)

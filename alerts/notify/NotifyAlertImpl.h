#pragma once

#include "alerts/notify/NotifyAlert.h"
#include "alerts/notify/NotifyProperties.h"

#include <cf/CountedObject.h>
#include <cf/Persist.h>
#include <cf/Sync.h>

// One notification: filled by a producer, carried to the queue as an archive, and shown by the thread that calls
// Display. Any thread may change it meanwhile. Its lock is never held while a sink or a live window is called.
class CNotifyAlertImpl final : public CCountedObject<INotifyAlertProperties, IPopupAlert, IAlertCommands, IQueuedAlert,
                                                     IAlertCollectionSource, cf::ISerializableObject, IAlertDataMerge>
{
public:
    HRESULT SetBackgroundImage(HMODULE module, DWORD resourceId) override;
    HRESULT GetBackgroundImage(HMODULE* module, DWORD* resourceId) override;
    HRESULT SetCaption(const wchar_t* text) override { return ChangeText(NOTIFYPROP_CAPTION, text); }
    HRESULT GetCaption(cf::IValueObject** out) override { return ReadText(NOTIFYPROP_CAPTION, out); }
    HRESULT SetString3007(const wchar_t* text) override { return ChangeText(NOTIFYPROP_STRING3007, text); }
    HRESULT GetString3007(cf::IValueObject** out) override { return ReadText(NOTIFYPROP_STRING3007, out); }
    HRESULT SetOptionDword(DWORD option, DWORD value) override;
    HRESULT SetOptionBool(DWORD option, bool value) override;
    HRESULT GetOptionDword(DWORD option, DWORD* out) override;
    HRESULT GetOptionBool(DWORD option, bool* out) override;
    HRESULT SetText(const wchar_t* markup) override { return ChangeText(NOTIFYPROP_TEXT, markup); }
    HRESULT GetText(cf::IValueObject** out) override { return ReadText(NOTIFYPROP_TEXT, out); }
    HRESULT SetString3018(const wchar_t* text) override { return ChangeText(NOTIFYPROP_STRING3018, text); }
    HRESULT GetString3018(cf::IValueObject** out) override { return ReadText(NOTIFYPROP_STRING3018, out); }
    HRESULT SetProgress(DWORD value) override { return Change(NOTIFYPROP_PROGRESS, value); }
    HRESULT GetProgress(DWORD* out) override { return ReadNumber(NOTIFYPROP_PROGRESS, out); }
    HRESULT SetLinkText(NotifyLink kind, const wchar_t* text) override;
    HRESULT SetCheckboxLabel(const wchar_t* text) override { return StoreText(NOTIFYPROP_CHECKBOXLABEL, text); }
    HRESULT SetCheckboxState(int state) override { return Change(AsInt(NOTIFYPROP_CHECKBOXCHECKED), state); }
    HRESULT GetCheckboxState(int* out) override { return ReadNumber(AsInt(NOTIFYPROP_CHECKBOXCHECKED), out); }
    HRESULT GetWindowSize(int* width, int* height) override;
    HRESULT SetWindowSize(int width, int height) override;
    HRESULT SetDismiss(bool dismiss) override { return Change(NOTIFYPROP_DISMISS, dismiss); }
    HRESULT SetCustomHtml(const wchar_t* markup) override { return ChangeText(NOTIFYPROP_CUSTOMHTML, markup); }
    HRESULT SetResourcePage(const wchar_t* name) override { return ChangeText(NOTIFYPROP_RESOURCEPAGE, name); }
    HRESULT SetResourceDll(const wchar_t* path) override { return ChangeText(NOTIFYPROP_RESOURCEDLL, path); }
    HRESULT SetUpdateTarget(const wchar_t* id) override { return ChangeText(NOTIFYPROP_UPDATETARGET, id); }
    HRESULT SetUpdateHtml(const wchar_t* markup) override { return ChangeText(NOTIFYPROP_UPDATEHTML, markup); }
    HRESULT SetCustomPageFlag(bool flag) override { return Change(NOTIFYPROP_CUSTOMPAGEFLAG, flag); }
    HRESULT SetCustomHtmlData(const BYTE* data, DWORD size) override;

    // S_FALSE when the priority rule refuses it. A WM_QUIT from elsewhere ends the window and is posted again.
    HRESULT Display(cf::IKeyValueCollection* arguments) override;
    HRESULT Close() override;
    HRESULT SetSink(IAlertResponseSink* sink) override { return KeepSink(m_spSink, NOTIFYPROP_RESPONSESINK, sink); }
    HRESULT GetSink(IAlertResponseSink** out) override { return HandOutSink(m_spSink, out); }
    HRESULT SetAlertTypeGuid(const GUID& type) override;

    // S_FALSE, and nothing is copied, before the first Display.
    HRESULT SetCollection(cf::IKeyValueCollection* data) override;

    bool SetCommands(const wchar_t* commands) override { return SUCCEEDED(ChangeText(NOTIFYPROP_COMMANDS, commands)); }

    HRESULT SetTimeout(DWORD milliseconds) override;
    HRESULT GetTimeout(DWORD* milliseconds) override { return ReadNumber(NOTIFYPROP_TIMEOUT, milliseconds); }
    HRESULT SetId(const GUID& id) override;
    HRESULT SetSource(const wchar_t* source) override { return ChangeText(QUEUEKEY_EVENTTARGET, source); }
    HRESULT GetSource(cf::IValueObject** out) override { return ReadText(QUEUEKEY_EVENTTARGET, out); }
    HRESULT SetEventSink(IAlertResponseSink* sink) override
    {
        return KeepSink(m_spEventSink, NOTIFYPROP_EVENTSINK, sink);
    }
    HRESULT GetEventSink(IAlertResponseSink** out) override { return HandOutSink(m_spEventSink, out); }

    HRESULT CopyTo(cf::IKeyValueCollection* target) override;

    bool GetObjectId(GUID* out) override;
    bool Save(cf::IArchive& archive) override;
    bool Load(cf::IArchive& archive) override;
    bool Merge(cf::IObject* other) override;

private:
    using SinkProperty = Property<Ref<IAlertResponseSink>>;

    // Producers write these as int; the window reads them as its own kinds.
    template <class T>
    static Property<int> AsInt(Property<T> key) noexcept
    {
        return {key.id};
    }

    template <class T>
    HRESULT Change(Property<T> key, const T& value) noexcept
    {
        return Guarded([&] {
            cf::CSyncLock lock(m_lock);
            RETURN_HR_IF_EXPECTED(E_ABORT, m_properties.Get(key) == value);
            m_properties.Set(key, value);
            lock.Unlock();
            RefreshWindow();
            return S_OK;
        });
    }

    template <class T>
    HRESULT ReadNumber(Property<T> key, T* out) noexcept
    {
        RETURN_HR_IF(E_INVALIDARG, !out);
        const std::optional<T> value = m_properties.Get(key);
        RETURN_HR_IF_EXPECTED(E_FAIL, !value);
        *out = *value;
        if (!std::is_same_v<T, bool>)
            RefreshWindow();
        return S_OK;
    }

    HRESULT ChangeText(Property<CStringW> key, const wchar_t* text) noexcept;
    HRESULT StoreText(Property<CStringW> key, const wchar_t* text) noexcept;
    HRESULT ReadText(Property<CStringW> key, cf::IValueObject** out) noexcept;
    HRESULT KeepSink(Ref<IAlertResponseSink>& member, SinkProperty key, Ref<IAlertResponseSink> sink) noexcept;
    HRESULT HandOutSink(const Ref<IAlertResponseSink>& member, IAlertResponseSink** out) noexcept;

    Ref<IAlertData> Document() const noexcept;
    HRESULT RefreshWindow() noexcept { return SetCollection(m_properties.Collection()); }
    HRESULT ApplyToWindow(IAlertData& document);

    HRESULT PrepareDocument(bool isDirect);
    HRESULT RunWindow();
    void AnnounceEnd();
    void LeaveDirectDisplay() noexcept;

    cf::CCriticalSection m_lock;
    const CProperties m_properties = CProperties::Create();
    GUID m_guidAlertType{};
    GUID m_guidAlertId{};
    Ref<IAlertResponseSink> m_spSink;
    Ref<IAlertResponseSink> m_spEventSink;
    Ref<IAlertData> m_spDocument; // of the last Display, even after its window has gone
};

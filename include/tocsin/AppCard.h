#pragma once

#include "tocsin/CardProperties.h"

// How a host shows application cards and hears from them. The card data are those of CardProperties.h.

enum CardNotice : DWORD
{
    CARDNOTIFY_ATTACHED = 1,  // the page has loaded; a failure of the owner ends the card's start-up
    CARDNOTIFY_CLOSED = 26,   // the last notice, and the last moment at which the card data can be copied
    CARDNOTIFY_CALLBACK = 37, // the page has stored a CARDPROP_CALLBACKVALUE
    CARDNOTIFY_REFRESH = 48,  // the card's file has gone; sent only to an owner with a CARDPROP_OWNERWINDOW
};

// A card as its owner sees it, from any thread. It answers IAlertCommands too.
struct IAppCardCallback : cf::IObject
{
    // Copies into the collection that `*destination` already names.
    virtual HRESULT CopyCardData(cf::IKeyValueCollection** destination) = 0;

    virtual HRESULT Reserved4() { return E_NOTIMPL; }
    virtual HRESULT Reserved5() { return E_NOTIMPL; }
    virtual HRESULT Reserved6() { return E_NOTIMPL; }

    // E_FAIL while the card has no window.
    virtual HRESULT GetDialogWindow(HWND* window) = 0;
    virtual HRESULT DetachOwner() = 0;
};

// Put into the card data as CARDPROP_OWNERSINK. Every notice comes on the thread of the card's window.
struct IAppCardOwnerSink : cf::IObject
{
    static constexpr GUID ID = "{BB20B462-D954-49BA-84EE-CB990FBFB00F}"_guid;

    virtual HRESULT Notify(CardNotice notice, IAppCardCallback* card) = 0;
};

inline constexpr CollectionProperty CARDREQ_CARDDATA{2001};

// OBJID_AppCardDialog: shows one card, which lives on the calling thread's message loop and may outlive this object.
struct IAppCardDialog : cf::IObject
{
    static constexpr GUID ID = "{EA4720D3-AAB7-4200-9423-3D1C32C77D1E}"_guid;

    // A card kind without a document gives S_OK and leaves `window` alone.
    virtual HRESULT ShowAppCard(uint64_t reserved, cf::IKeyValueCollection* request, HWND* window) = 0;
};

// OBJID_AppCardAlert: shows a card modally. The user's choice stays in the data.
struct IAppCardAlert : cf::IObject
{
    static constexpr GUID ID = "{C881DD3A-F66C-4E14-ABE5-71229A4A4F06}"_guid;

    // The card data, to be filled before Show. Releases what `*out` held.
    virtual HRESULT GetData(cf::IKeyValueCollection** out) = 0;

    // S_FALSE while a card of this object is showing. Where the suite allows no cards, a box says so: S_OK.
    virtual HRESULT Show(HWND parent) = 0;

    virtual HRESULT Reserved5() { return E_NOTIMPL; }
    virtual HRESULT Reserved6() { return E_NOTIMPL; }
    virtual HRESULT GetWindow(HWND* window) = 0;

    virtual cf::IModuleLifetime* GetModuleLifetime() = 0;
    virtual void SetModuleLifetime(cf::IModuleLifetime* manager) = 0;
    virtual OBJRESULT AttachModuleLifetime(cf::IModuleLifetime* manager) = 0;
};

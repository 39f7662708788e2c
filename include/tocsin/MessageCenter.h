#pragma once

#include "tocsin/CardProperties.h"

#include <array>

using MessageId = std::array<BYTE, 32>;

// OBJID_AppCardMessageCenter: turns the card data of a past alert into its entry in the suite's message center.
// Call Process and then BuildMessage, on one thread.
struct IAppCardMessageCenter : cf::IObject
{
    static constexpr GUID ID = "{073B0E6F-099A-48F5-9540-64746C108840}"_guid;

    // Three ways for a host to note which entry this is. None of them changes the message.
    virtual HRESULT SetMode2(const MessageId* id) = 0;
    virtual HRESULT SetMode1(DWORD value) = 0;
    virtual HRESULT SetMode0(DWORD first, uint64_t second) = 0;

    // Keeps the data and completes them. Any alert but a download needs a CARDPROP_DETECTIONTYPE.
    virtual HRESULT Process(cf::IKeyValueCollection* alert) = 0;

    // A fragment of HTML, in which every text of the alert is escaped. Releases what `*out` held.
    virtual HRESULT BuildMessage(cf::IValueObject** out) = 0;

    virtual cf::IModuleLifetime* GetModuleLifetime() = 0;
    virtual void SetModuleLifetime(cf::IModuleLifetime* manager) = 0;
    virtual OBJRESULT AttachModuleLifetime(cf::IModuleLifetime* manager) = 0;
};

#pragma once

#include "tocsin/CardKinds.h"

#include <cf/Values.h>

// A card as the objects that show it and its page builder know it.
struct IAppCardDocument : cf::IObject
{
    static constexpr GUID ID = "{80B94F38-EDB4-43BD-818A-52E3863AFFF3}"_guid;

    virtual HRESULT SetAlertData(cf::IKeyValueCollection* data) = 0;

    // No reference is taken.
    virtual HRESULT SetOwner(void* owner) = 0;

    // The id that the element has in the page. Releases what `*out` held; E_POINTER for an unknown element.
    virtual HRESULT GetElementId(CardElement element, cf::IValueObject** out) = 0;
    virtual HRESULT GetDialogWindow(HWND* window) = 0;
};

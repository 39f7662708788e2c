/*
 * Shows one card from a JSON file and prints what happens to it. RunCardFile builds a hidden owner
 * window and a sink, and passes a filler to ShowModal or ShowModeless, which differ in who
 * supplies the card's collection and who runs the message loop. While the card is up, its notices
 * reach the sink, which refreshes its own copy of the card's data and prints a line. Once the show
 * function returns, the answer is described from that copy.
 */
#include "CardOwner.h"

#include "CardInput.h"
#include "Library.h"
#include "tocsin/AppCard.h"

#include <cf/CountedObject.h>
#include <cf/Handle.h>

namespace
{
void CloseOwnerWindow(HWND window) noexcept
{
    DestroyWindow(window);
}

const char* NameOf(CardNotice notice)
{
    switch (notice)
    {
    case CARDNOTIFY_ATTACHED:
        return "attached";
    case CARDNOTIFY_CALLBACK:
        return "callback";
    case CARDNOTIFY_REFRESH:
        return "refresh";
    case CARDNOTIFY_CLOSED:
        return "closed";
    }
    return "other";
}

// Prints what one card tells it, on that card's thread.
class CCardOwner final : public CCountedObject<IAppCardOwnerSink>
{
public:
    HRESULT Notify(CardNotice notice, IAppCardCallback* card) override
    {
        return Guarded([&] {
            // The sink's existing collection is handed in for the card to fill, so the lines below
            // and Data() read the same object.
            cf::IKeyValueCollection* destination = m_data.Collection();
            card->CopyCardData(&destination);

            Json line = {{"notice", NameOf(notice)}};
            if (notice == CARDNOTIFY_CALLBACK)
                line["value"] = m_data.GetOrDefault(CARDPROP_CALLBACKVALUE);
            PrintJson(line);
            return S_OK;
        });
    }

    // As of the last notice.
    const CProperties& Data() const noexcept { return m_data; }

private:
    const CProperties m_data = CProperties::Create();
};

using CardFiller = std::function<void(const CProperties& card)>;

void ShowModeless(const CardFiller& fill)
{
    const CProperties card = CProperties::Create();
    fill(card);
    const CProperties request = CProperties::Create();
    request.Set(CARDREQ_CARDDATA, card.Collection());

    HWND window = nullptr;
    const auto dialog = CreateLibraryObject<IAppCardDialog>(OBJID_AppCardDialog);
    Check(dialog->ShowAppCard(0, request.Collection(), &window), "show the card");
    // IsWindow is tested first, so a null window skips the loop, and a card closed by the last
    // dispatched message ends it without waiting for another. GetMessageW gives 0 for WM_QUIT and
    // -1 for an error; "> 0" stops on both.
    for (MSG message; IsWindow(window) && GetMessageW(&message, nullptr, 0, 0) > 0;)
    {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }

    // After a WM_QUIT.
    if (IsWindow(window))
        DestroyWindow(window);
}

void ShowModal(const CardFiller& fill)
{
    const auto alert = CreateLibraryObject<IAppCardAlert>(OBJID_AppCardAlert);
    // Starts empty because the alert supplies the collection here, unlike ShowModeless, which
    // creates its own. It has to be filled before Show.
    CProperties card;
    Check(alert->GetData(card.Put()), "get the card's data");
    fill(card);
    Check(alert->Show(nullptr), "show the card");
}
} // namespace

void RunCardFile(const CStringW& path, CardMode mode)
{
    // A card tells only an owner with a window that its file has gone.
    const Unique<HWND, CloseOwnerWindow> window(
        CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr));
    const auto owner = MakeObject<CCardOwner>();
    // The file is read first, so the two owner properties are set last and hold whatever the file
    // contains.
    const auto fill = [&](const CProperties& card) {
        ReadCardFile(path, card);
        card.Set(CARDPROP_OWNERSINK, owner);
        // Window handles have only 32 significant bits, even in a 64-bit process, so the narrowing
        // loses nothing.
        card.Set(CARDPROP_OWNERWINDOW, HandleToLong(window.Get()));
    };

    if (mode == CardMode::Modal)
        ShowModal(fill);
    else
        ShowModeless(fill);
    // If no notice came, this describes the empty collection that the sink started with.
    PrintJson(DescribeAnswer(owner->Data()));
}

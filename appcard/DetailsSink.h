#pragma once

#include "appcard/Mailbox.h"
#include "tocsin/WindowMessages.h"

#include <cf/CountedObject.h>
#include <pxw/Reputation.h>

// Takes the reputation service's answer to a card's window. It is apart from the card so that the service's thread
// neither touches the card nor keeps it alive.
class CDetailsSink final : public CCountedObject<IAsyncResultSink>
{
public:
    HRESULT OnResult(IReputationResultList* details, HRESULT code) override
    {
        TraceIfFailed(code);
        RETURN_HR_IF(E_POINTER, !details);
        m_mailbox.Post(details);
        return S_OK;
    }

    CMailbox<Ref<IReputationResultList>>& Mailbox() noexcept { return m_mailbox; }

private:
    CMailbox<Ref<IReputationResultList>> m_mailbox{WMU_FILEDETAILS_ASYNCRESULT};
};

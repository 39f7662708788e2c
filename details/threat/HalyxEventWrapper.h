#pragma once

#include "module/Markup.h"

#include <avgate/ThreatItems.h>

// Puts one action of a program into a line: what it was, what it was done to, and which process did it.
class HalyxEventWrapper
{
public:
    HalyxEventWrapper(CProperties event, int32_t type, EventDetail kind) noexcept
        : m_event(std::move(event)), m_nType(type), m_eKind(kind)
    {
    }

    // Leaves out each of the three that the event does not say; empty when it says none.
    Markup DescribeEvent() const;

private:
    Markup LoadEventTypeText() const;
    Markup DescribeDetail() const;
    Markup DescribeProcessChain() const;
    Markup DescribeLocation() const;
    Markup DescribeLsp() const;
    Markup DescribeBho() const;
    Markup DescribeEndpoint() const;
    Markup DescribeProcess() const;
    Markup DescribeProcessId(Property<DWORD> key) const;

    const CProperties m_event;
    const int32_t m_nType;
    const EventDetail m_eKind;
};

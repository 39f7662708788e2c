#pragma once

#include <atlstr.h>

struct ConnectionParts
{
    CStringW protocol;
    CStringW address;
    CStringW port;
};

// "[TCP:fe80::1:443]": the first colon ends the protocol and the last one begins the port.
inline ConnectionParts SplitConnection(const CStringW& framed)
{
    const CStringW text = framed.Left(framed.GetLength() - 1);
    const int firstColon = text.Find(L':');
    const CStringW rest = text.Mid(firstColon + 1);
    const int lastColon = rest.ReverseFind(L':');
    return {text.Left(firstColon).Mid(1), rest.Left(lastColon), rest.Mid(lastColon + 1)};
}

#pragma once

#include "telemetry/http/CertChain.h"

#include <string>

// Three real certificates, each signed by the next, whose private keys never leave this process.
class CTestChain
{
public:
    enum Link
    {
        Server,
        Issuer,
        Root,
        Nobody, // a key that is not in the chain
    };

    struct Pinning
    {
        DWORD mode = 2;
        DWORD rootCheckMode = 1;
        Link pin = Nobody;
        Link wellKnownRoot = Root;
        DWORD dailyLimit = 100;
    };

    explicit CTestChain(const CStringW& serverName = L"www.pinned.test");

    // Its store holds the other two, as with a certificate that comes from WinHTTP.
    const CERT_CONTEXT& Certificate() const { return *m_hServer.Get(); }

    // In lower case.
    const std::string& KeyText(Link link) const { return m_keyTexts[link]; }

    // Writes the client's settings file, with the hosts below pinned.test pinned.
    void Configure(const Pinning& pinning) const;

private:
    static void CloseStore(HCERTSTORE store) noexcept { CertCloseStore(store, 0); }

    Unique<HCERTSTORE, CloseStore> m_hStore;
    UniqueCertificate m_hServer;
    std::string m_keyTexts[4] = {{}, {}, {}, "00ff"};
};

#pragma once

#include "tests/support/LoopbackServer.h"
#include "tests/support/StagedLibrary.h"

// The library's main roads as a host walks them, with a user who answers every window. Each comes back whatever goes
// wrong on the way, and says what the host saw.

enum class Outcome
{
    Shown,  // the window appeared, or the result came
    Unseen, // every call succeeded, but nothing came of it
    Failed, // a call said so
    Wrong,  // a call answered what the user had not chosen
};

using Road = Outcome (*)(const CStagedLibrary& library);

Outcome AskByPopup(const CStagedLibrary& library);
Outcome PostNotification(const CStagedLibrary& library);
Outcome ShowFileCard(const CStagedLibrary& library);
Outcome ShowThreatCard(const CStagedLibrary& library);
Outcome AskForHelp(const CStagedLibrary& library);
Outcome QueryReputation(const CStagedLibrary& library);
Outcome RunTelemetryWorker(const CStagedLibrary& library);

// Where a host may keep the scanner's own engine, beside itself.
inline constexpr const wchar_t* SCANNER_ENGINE = LR"(scanner\AVGate.dll)";

// The file, its reputation and the stored click that the roads need, and a port that refuses their online checks. Call
// it first, in the test's own process, and keep the port until the walk has ended: closed, it is free for any server.
[[nodiscard]] CRefusingPort PrepareRoads();

const char* NameOf(Outcome outcome);

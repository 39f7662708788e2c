/*
 * Gives names to the topic strings that callers pass to CrvHelpLauncher::LaunchHelp, which hands
 * them unchanged to the help service.
 */
#pragma once

// The topics of the suite's help that cards ask for.
inline constexpr const wchar_t* HELPTOPIC_FILEFACTS = L"file-facts";
// The texts do not always follow the names of the constants. The service sees only the text, so a
// constant can be renamed freely, but its text cannot.
inline constexpr const wchar_t* HELPTOPIC_BROWSEDETAILS = L"file-details";
inline constexpr const wchar_t* HELPTOPIC_TRUSTEDDOWNLOAD = L"trusted-download";
inline constexpr const wchar_t* HELPTOPIC_DOWNLOAD = L"download";
inline constexpr const wchar_t* HELPTOPIC_UNTRUSTEDDOWNLOAD = L"untrusted-download";
inline constexpr const wchar_t* HELPTOPIC_SIGNATUREDETECTION = L"threat-detected";
inline constexpr const wchar_t* HELPTOPIC_BEHAVIOURALRISK = L"suspicious-behaviour";
inline constexpr const wchar_t* HELPTOPIC_MAILWORM = L"mail-worm";
inline constexpr const wchar_t* HELPTOPIC_FILEQUARANTINE = L"quarantine";
inline constexpr const wchar_t* HELPTOPIC_BEHAVIOURALDETAILS = L"behaviour-details";
inline constexpr const wchar_t* HELPTOPIC_QUARANTINEDFILE = L"quarantined-file";
inline constexpr const wchar_t* HELPTOPIC_PERFORMANCE = L"performance";

#pragma once

#include "TestSupport.h"

// While it lives, web addresses, pages and PDF files that are handed to the shell are written down, not opened.
class CShellRecorder
{
public:
    CShellRecorder();
    ~CShellRecorder();

    // One line per opening, with each argument that the program received in brackets.
    std::string Opened() const;
    [[nodiscard]] bool WaitFor(std::string_view part) const;

private:
    CStringW m_sRecordName; // in the test's temporary folder
};

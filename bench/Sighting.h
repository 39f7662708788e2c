#pragma once

#include "Child.h"
#include "host/desktop/Screenshot.h"

#include <functional>

// Fails the run, naming what did not happen, when the condition stays false for a minute.
void WaitUntil(const char* what, const std::function<bool()>& condition);

// A child's window as the screen shows it, which must otherwise be empty. Ours and the task dialog are timed alike.
// The window is asked to close when this object goes.
class CSighting
{
public:
    // Returns with the first picture that is more than one plain colour.
    explicit CSighting(const CChild& owner);
    ~CSighting();

    double FirstFrame() const { return m_frameTimes.front(); }
    double LastFrame() const { return m_frameTimes.back(); }
    double FramesPerSecond() const;

    // Notes the further frames until none has come for a while.
    void WatchUntilAtRest();

    // From the Tab key to the picture with the focus moved.
    double TimeToAnswerKey();

private:
    bool NoteNewFrame();

    HWND m_hWnd = nullptr;
    CScreenshot m_picture{{}};
    std::vector<double> m_frameTimes;
};

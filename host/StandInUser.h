#pragma once

#include <cf/Thread.h>

// Where nobody can see the screen, TOCSIN_SCREENSHOTS names a folder. Then, for as long as this object lives, it
// saves a picture of each window of the process there and answers it. Otherwise it does nothing.
class CStandInUser
{
public:
    enum class Answer
    {
        PressEnter,
        Close,
    };

    // The pictures are named after the request's file: alert.png, alert-2.png and so on for "examples\alert.json".
    CStandInUser(const CStringW& requestPath, Answer answer);

    // Nothing when a user is there.
    static std::optional<CStringW> PictureFolder();

private:
    void Watch(const cf::CEvent& stop) const;
    void SavePicture(HWND window, int number) const;
    void Dismiss(HWND window, const cf::CEvent& stop) const;

    CStringW m_sPictureStem;
    Answer m_eAnswer;
    cf::CThread m_thread;
};

// Answers a real dialog from a thread of its own, as the user would: waits until a dialog of
// the watched thread shows the given text, as its caption or in one of its items, then
// presses its buttons or types into it.
// Tests of the real prompts use it while their own thread sits in the dialog's loop.
#pragma once
#include <windows.h>

#include <functional>
#include <string>

class cDialogAnswerer {
public:
    // What to do with the dialog once it shows; runs on the answering thread.
    typedef std::function<void(HWND dialog)> Answer;

    // Starts watching the thread (0: the calling thread) for a dialog showing this text.
    cDialogAnswerer(const std::string& caption, Answer answer, DWORD thread = 0);
    // Waits for the answering thread to end.
    ~cDialogAnswerer();
    cDialogAnswerer(const cDialogAnswerer&) = delete;
    cDialogAnswerer& operator=(const cDialogAnswerer&) = delete;

    // 1 when the dialog was found and answered. Waits for the answering thread to end: the
    // dialog may close, and the program go on, before that thread has noted its answer.
    int Answered();
    // Whether the answer is given so far, without waiting: for a loop that polls.
    int AnsweredYet() const { return m_nAnswered; }
    // The message of a message box as it showed; waits as Answered does.
    const std::string& Text();

private:
    static DWORD WINAPI Run(void* self);
    void Finish();

    std::string m_strCaption;
    Answer m_fnAnswer;
    DWORD m_nThread;
    HANDLE m_hThread;
    volatile LONG m_nAnswered = 0;
    std::string m_strText;
};

// Presses a button of a dialog by its id.
void PressDialogButton(HWND dialog, int id);
// Types a name into the file name field of a file dialog and presses its OK button.
void TypeFileNameAndConfirm(HWND dialog, const char* name);
// Types a name into the file name field of a file dialog key by key, as characters posted
// to the field, and then Enter, as the user finishes a typed name.
void TypeFileNameAndEnter(HWND dialog, const char* name);
// Presses OK of a dialog, without typing.
void ConfirmDialog(HWND dialog);

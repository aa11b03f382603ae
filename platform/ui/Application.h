// The application object: the one message loop, the main form, the title,
// message processing inside handlers, and the way the process ends.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QApplication;

namespace platform {

class TForm;

// Thrown by Halt when a test's handler recorded the code, so that the code
// after the call does not run. Not a std::exception: handlers that swallow
// failures let it through.
struct HaltRequested {
    int code;
};

class TApplication {
public:
    // Makes the Qt application if none exists yet (tests may have one).
    TApplication(int& argc, char** argv);
    ~TApplication();
    TApplication(const TApplication&) = delete;
    TApplication& operator=(const TApplication&) = delete;

    std::string Title() const;
    void SetTitle(const std::string& title);
    // The light Fusion palette that stands in for the "Silver" style.
    void UseSilverStyle();

    // Creates a form; the first one created becomes the main form.
    template <class F>
    void CreateForm(F*& ref) {
        ref = new F();
        AddForm(ref);
    }
    void AddForm(TForm* form);
    TForm* MainForm() const { return mainForm_; }

    // Shows the main form and runs the message loop until Halt ends it (or
    // the last window closes); answers the exit code.
    int Run();
    // Destroys the forms, the last made first (their OnDestroy runs).
    void FreeForms();
    // Processes every pending event, timers and posted calls included.
    void ProcessMessages();
    // A termination request from the session (SIGTERM, SIGHUP) closes the
    // main form as its close button would, so its close handler runs.
    void CloseMainFormOnTerminate();
    // Ends the run with `code` through the message loop: the loop returns
    // once the handler that asked has returned, so no window is destroyed
    // while its own handler runs; the program entry then frees the forms.
    // Tests replace it to record the code instead (and it then throws
    // HaltRequested, so the caller goes no further).
    void Halt(int code);
    void SetHaltHandler(std::function<void(int)> handler) { haltHandler_ = std::move(handler); }

private:
    std::unique_ptr<QApplication> own_;
    TForm* mainForm_ = nullptr;
    std::vector<TForm*> forms_;
    std::function<void(int)> haltHandler_;
    bool halted_ = false;
    int haltCode_ = 0;
};

// The application of this process; null until one is made.
extern TApplication* Application;

}  // namespace platform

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

    // Shows the main form and runs the message loop; answers its exit code.
    int Run();
    // Processes every pending event, timers and posted calls included.
    void ProcessMessages();
    // A termination request from the session (SIGTERM, SIGHUP) closes the
    // main form as its close button would, so its close handler runs.
    void CloseMainFormOnTerminate();
    // Ends the process with `code`: destroys the forms (their OnDestroy
    // runs) and exits. Tests replace it to record the code instead.
    [[noreturn]] void Halt(int code);
    void SetHaltHandler(std::function<void(int)> handler) { haltHandler_ = std::move(handler); }

private:
    std::unique_ptr<QApplication> own_;
    TForm* mainForm_ = nullptr;
    std::vector<TForm*> forms_;
    std::function<void(int)> haltHandler_;
};

// The application of this process; null until one is made.
extern TApplication* Application;

}  // namespace platform

/*
 * Runs the process's one Qt message loop around a list of owned forms. The first form added
 * becomes the main one, which Run shows before entering the loop; Halt records an exit code that
 * Run prefers to the loop's own. SIGTERM and SIGHUP reach that form through a pipe that the loop
 * watches. Form destruction goes through FreeForms, which the destructor also calls.
 */
#include "platform/ui/Application.h"

#include <QApplication>
#include <QPalette>
#include <QSocketNotifier>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>
#include <QStyleFactory>
#include <cstdlib>
#include <stdexcept>

#include "platform/ui/Form.h"
#include "platform/ui/TextDirectionStyle.h"

namespace platform {

TApplication* Application = nullptr;

namespace {

// The signal handler only writes a byte; the message loop does the closing.
int terminatePipe[2] = {-1, -1};

extern "C" void OnTerminateSignal(int) {
    const char byte = 1;
    [[maybe_unused]] const ssize_t n = ::write(terminatePipe[1], &byte, 1);
}

}  // namespace

TApplication::TApplication(int& argc, char** argv) {
    if (!QApplication::instance()) own_ = std::make_unique<QApplication>(argc, argv);
    Application = this;
}

TApplication::~TApplication() {
    // Done in the body because own_ is destroyed after it: the forms' destructors still find the
    // Qt application alive.
    FreeForms();
    if (Application == this) Application = nullptr;
}

void TApplication::FreeForms() {
    // One at a time: a form's destruction may look at the others.
    while (!forms_.empty()) {
        TForm* form = forms_.back();
        // Off the list and out of mainForm_ before the delete, so code run by the destructor
        // cannot reach the dying form through either.
        forms_.pop_back();
        if (form == mainForm_) mainForm_ = nullptr;
        delete form;
    }
}

std::string TApplication::Title() const { return QApplication::applicationName().toStdString(); }

void TApplication::SetTitle(const std::string& title) {
    QApplication::setApplicationName(QString::fromStdString(title));
    QApplication::setApplicationDisplayName(QString::fromStdString(title));
}

void TApplication::UseSilverStyle() {
    QApplication::setStyle(new TextDirectionStyle(QStyleFactory::create("Fusion")));
    QPalette p;
    const QColor window(0xEE, 0xEF, 0xF2), base(0xFF, 0xFF, 0xFF), text(0x20, 0x20, 0x28);
    p.setColor(QPalette::Window, window);
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Base, base);
    p.setColor(QPalette::AlternateBase, QColor(0xF5, 0xF6, 0xF8));
    p.setColor(QPalette::Text, text);
    p.setColor(QPalette::Button, QColor(0xE4, 0xE6, 0xEA));
    p.setColor(QPalette::ButtonText, text);
    p.setColor(QPalette::Highlight, QColor(0x9D, 0xB4, 0xCE));
    p.setColor(QPalette::HighlightedText, QColor(0x10, 0x10, 0x18));
    p.setColor(QPalette::ToolTipBase, base);
    p.setColor(QPalette::ToolTipText, text);
    // These follow the calls without a group, which set a role for every group and would overwrite
    // the disabled greys.
    p.setColor(QPalette::Disabled, QPalette::Text, QColor(0x90, 0x90, 0x98));
    p.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0x90, 0x90, 0x98));
    p.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(0x90, 0x90, 0x98));
    QApplication::setPalette(p);
}

void TApplication::AddForm(TForm* form) {
    forms_.push_back(form);
    if (!mainForm_) mainForm_ = form;
}

void TApplication::CloseMainFormOnTerminate() {
    if (terminatePipe[0] >= 0) return;
    // Non-blocking at both ends: the handler cannot hang on a full pipe, and the draining read
    // returns -1 once the pipe is empty.
    if (::pipe2(terminatePipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
    auto* notifier = new QSocketNotifier(terminatePipe[0], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, [this]() {
        char buffer[16];
        // Emptied fully, or the notifier would fire again; 20 waiting bytes are read as 16, then
        // 4, and lead to one Close.
        while (::read(terminatePipe[0], buffer, sizeof buffer) > 0) {
        }
        if (mainForm_) mainForm_->Close();
    });
    // The handlers go in last, when the pipe they write to is open.
    struct sigaction action {};
    action.sa_handler = OnTerminateSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGHUP, &action, nullptr);
}

int TApplication::Run() {
    if (!mainForm_) return 0;
    mainForm_->Show();
    // Ended while it was being shown: there is no loop to run.
    if (halted_) return haltCode_;
    const int code = QApplication::exec();
    return halted_ ? haltCode_ : code;
}

void TApplication::ProcessMessages() { QCoreApplication::processEvents(QEventLoop::AllEvents); }

// With a handler set, this leaves by exception and halted_ stays false; without one it returns to
// the caller, and the flag covers a call made before the loop starts, when exit has no effect.
void TApplication::Halt(int code) {
    if (haltHandler_) {
        haltHandler_(code);
        // A recording handler returns; the caller still must not go on.
        throw HaltRequested{code};
    }
    halted_ = true;
    haltCode_ = code;
    QCoreApplication::exit(code);
}

}  // namespace platform

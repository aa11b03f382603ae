/*
 * Routes each dialog request to the installed service, or to a console fallback that answers boxes
 * by itself.
 */
#include "platform/ui/Dialogs.h"

#include <iostream>

namespace platform {
namespace {

class ConsoleDialogs : public DialogService {
public:
    // The icon is ignored. Both Yes/No sets answer Yes, while Ok and OkCancel fall to the default,
    // Ok. Title "Save" with text "Done" prints "Save: Done".
    BoxAnswer ShowMessage(const std::string& text, const std::string& title, BoxIcon, BoxButtons buttons) override {
        std::cerr << (title.empty() ? "" : title + ": ") << text << std::endl;
        switch (buttons) {
            case BoxButtons::YesNo:
            case BoxButtons::YesNoCancel: return BoxAnswer::Yes;
            default: return BoxAnswer::Ok;
        }
    }
    bool InputQuery(const std::string& title, const std::string& prompt, std::string&) override {
        std::cerr << (title.empty() ? "" : title + ": ") << prompt << " (no input here)" << std::endl;
        return false;
    }
    // Calling an empty std::function throws, so an empty `run` counts as cancelled and gives 2.
    int ShowModal(const std::string&, const std::function<int()>& run) override { return run ? run() : mrCancel; }
    bool OpenFile(const std::string&, const std::string&, std::string&) override { return false; }
    bool SaveFile(const std::string&, const std::string&, const std::string&, std::string&) override { return false; }
    bool PrinterSetup(QPrinter&) override { return false; }
    bool ShellOpen(const std::string& target) override {
        std::cerr << "open: " << target << " (no desktop here)" << std::endl;
        return false;
    }
};

ConsoleDialogs console;
// Not owned, so an installed service must be replaced or reset to nullptr before it is destroyed.
DialogService* current = nullptr;

}  // namespace

DialogService& Dialogs() { return current ? *current : console; }
void SetDialogs(DialogService* service) { current = service; }

}  // namespace platform

#include "platform/ui/Dialogs.h"

#include <iostream>

namespace platform {
namespace {

class ConsoleDialogs : public DialogService {
public:
    BoxAnswer ShowMessage(const std::string& text, const std::string& title, BoxIcon, BoxButtons buttons) override {
        std::cerr << (title.empty() ? "" : title + ": ") << text << std::endl;
        switch (buttons) {
            case BoxButtons::YesNo:
            case BoxButtons::YesNoCancel: return BoxAnswer::Yes;
            default: return BoxAnswer::Ok;
        }
    }
};

ConsoleDialogs console;
DialogService* current = nullptr;

}  // namespace

DialogService& Dialogs() { return current ? *current : console; }
void SetDialogs(DialogService* service) { current = service; }

}  // namespace platform

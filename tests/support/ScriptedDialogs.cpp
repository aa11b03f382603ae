#include "tests/support/ScriptedDialogs.h"

platform::BoxAnswer ScriptedDialogs::ShowMessage(const std::string& text, const std::string& title,
                                                 platform::BoxIcon icon, platform::BoxButtons buttons) {
    shown.push_back({text, title, icon, buttons});
    if (!answers.empty()) {
        const auto a = answers.front();
        answers.pop_front();
        return a;
    }
    return buttons == platform::BoxButtons::YesNo || buttons == platform::BoxButtons::YesNoCancel
               ? platform::BoxAnswer::Yes
               : platform::BoxAnswer::Ok;
}

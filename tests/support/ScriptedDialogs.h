// A dialog service for tests: records every box and answers from a script.
#pragma once
#include <deque>
#include <string>
#include <vector>

#include "platform/ui/Dialogs.h"

struct ShownBox {
    std::string text;
    std::string title;
    platform::BoxIcon icon;
    platform::BoxButtons buttons;
};

class ScriptedDialogs : public platform::DialogService {
public:
    // Answers given in order; when the script runs out, the first button.
    std::deque<platform::BoxAnswer> answers;
    std::vector<ShownBox> shown;

    platform::BoxAnswer ShowMessage(const std::string& text, const std::string& title, platform::BoxIcon icon,
                                    platform::BoxButtons buttons) override;
};

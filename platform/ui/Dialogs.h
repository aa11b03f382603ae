// The one door through which the program shows message boxes. The windowed
// program installs a service that shows real boxes; tests install a scripted
// one that records what was shown and answers from a list.
#pragma once
#include <string>

namespace platform {

enum class BoxIcon { None, Information, Warning, Error, Question };
enum class BoxButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class BoxAnswer { Ok, Cancel, Yes, No };

class DialogService {
public:
    virtual ~DialogService() = default;
    virtual BoxAnswer ShowMessage(const std::string& text, const std::string& title, BoxIcon icon,
                                  BoxButtons buttons) = 0;
};

// Without an installed service, boxes are written to the standard error
// stream and answered with their first button.
DialogService& Dialogs();
// Installs a service (not owned); nullptr goes back to the console one.
void SetDialogs(DialogService* service);

}  // namespace platform

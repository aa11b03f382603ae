// The dialog service of the windowed program: real message boxes, input
// boxes, modal windows, file choosers and the printer setup.
#pragma once
#include "platform/ui/Dialogs.h"

namespace platform {

class QtDialogs : public DialogService {
public:
    BoxAnswer ShowMessage(const std::string& text, const std::string& title, BoxIcon icon,
                          BoxButtons buttons) override;
    bool InputQuery(const std::string& title, const std::string& prompt, std::string& value) override;
    int ShowModal(const std::string& formName, const std::function<int()>& run) override;
    bool OpenFile(const std::string& title, const std::string& filter, std::string& path) override;
    bool SaveFile(const std::string& title, const std::string& filter, const std::string& defaultSuffix,
                  std::string& path) override;
    bool ChooseFolder(const std::string& title, std::string& path) override;
    bool PrinterSetup(QPrinter& printer) override;
    bool ShellOpen(const std::string& target) override;
};

}  // namespace platform

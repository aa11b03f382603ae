// The one door through which the program shows message boxes, asks for a
// typed text and shows windows modally. The windowed program installs a
// service that shows real windows; tests install a scripted one that records
// what was shown and answers from a list, so a test never blocks on a window.
#pragma once
#include <functional>
#include <string>

// Only named here: the printer is set up by the windowed program's service.
class QPrinter;

namespace platform {

enum class BoxIcon { None, Information, Warning, Error, Question };
enum class BoxButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class BoxAnswer { Ok, Cancel, Yes, No };

// Modal results as the forms report them.
enum ModalResult { mrNone = 0, mrOk = 1, mrCancel = 2 };

class DialogService {
public:
    virtual ~DialogService() = default;
    virtual BoxAnswer ShowMessage(const std::string& text, const std::string& title, BoxIcon icon,
                                  BoxButtons buttons) = 0;
    // A one-line input box; true with the typed text in `value` on OK,
    // false (value unchanged) on Cancel.
    virtual bool InputQuery(const std::string& title, const std::string& prompt, std::string& value) = 0;
    // Shows the window `formName` modally: `run` shows it and answers its
    // modal result. A scripted service may answer without running it.
    virtual int ShowModal(const std::string& formName, const std::function<int()>& run) = 0;
    // A chooser of one existing file: true with its path in `path`, false
    // (path unchanged) when the user cancelled. `filter` names the files
    // offered, as "Pictures (*.png *.jpg)"; empty offers every file.
    virtual bool OpenFile(const std::string& title, const std::string& filter, std::string& path) = 0;
    // A chooser of a file to write: starts at `path` (a proposed name) and
    // answers true with the chosen path there; `defaultSuffix` ("jpg") is
    // added to a name typed without one. False (path unchanged) on cancel.
    virtual bool SaveFile(const std::string& title, const std::string& filter, const std::string& defaultSuffix,
                          std::string& path) = 0;
    // A chooser of one existing folder, starting at `path` when it names
    // one: true with the chosen folder in `path`, false (path unchanged) when
    // the user cancelled. A service that offers no chooser cancels.
    virtual bool ChooseFolder(const std::string& /*title*/, std::string& /*path*/) { return false; }
    // The printer setup: the user chooses a printer and its settings for
    // `printer`; false when the user cancelled, and nothing is to be printed.
    virtual bool PrinterSetup(QPrinter& printer) = 0;
    // The desktop's "open" of a file, a folder or a web address; false when
    // nothing could open it.
    virtual bool ShellOpen(const std::string& target) = 0;
};

// Without an installed service, boxes are written to the standard error
// stream and answered with their first button, input boxes and file choosers
// are cancelled, modal windows are run as they are, nothing is opened and
// the printer setup is cancelled.
DialogService& Dialogs();
// Installs a service (not owned); nullptr goes back to the console one.
void SetDialogs(DialogService* service);

}  // namespace platform

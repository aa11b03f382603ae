/*
 * Answers the program's dialogs from queues a test fills beforehand, and records what was asked. A
 * call notes its request first and then takes the front entry of its own queue, so entries must be
 * queued in the order the dialogs will appear. With an empty queue a message box is accepted, a
 * modal form really runs, and the input, file, folder and printer dialogs are cancelled.
 */
#include "tests/support/ScriptedDialogs.h"

#include <QPrinter>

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

bool ScriptedDialogs::InputQuery(const std::string&, const std::string& prompt, std::string& value) {
    prompts.push_back(prompt);
    if (typed.empty()) return false;
    const auto t = typed.front();
    typed.pop_front();
    // An entry without a value is a scripted cancel, which lets a test refuse one dialog and
    // answer the next; `value` stays as it was.
    if (!t) return false;
    value = *t;
    return true;
}

int ScriptedDialogs::ShowModal(const std::string& formName, const std::function<int()>& run) {
    modalForms.push_back(formName);
    if (!modalResults.empty()) {
        // A queued result stands in for the form: `run` is not called.
        const int r = modalResults.front();
        modalResults.pop_front();
        return r;
    }
    return run ? run() : platform::mrCancel;
}

bool ScriptedDialogs::OpenFile(const std::string&, const std::string& filter, std::string& path) {
    fileFilters.push_back(filter);
    if (chosenFiles.empty()) return false;
    const std::optional<std::string> f = chosenFiles.front();
    chosenFiles.pop_front();
    if (!f) return false;
    path = *f;
    return true;
}

bool ScriptedDialogs::ChooseFolder(const std::string&, std::string& path) {
    // Noted before the choice below overwrites it, so this is the folder the dialog would have
    // opened on.
    folderStarts.push_back(path);
    if (chosenFolders.empty()) return false;
    const std::optional<std::string> f = chosenFolders.front();
    chosenFolders.pop_front();
    if (!f) return false;
    path = *f;
    return true;
}

bool ScriptedDialogs::SaveFile(const std::string&, const std::string& filter, const std::string& defaultSuffix,
                               std::string& path) {
    saveOffers.push_back({filter, defaultSuffix, path});
    if (savedFiles.empty()) return false;
    const std::optional<std::string> f = savedFiles.front();
    savedFiles.pop_front();
    if (!f) return false;
    path = *f;
    return true;
}

bool ScriptedDialogs::PrinterSetup(QPrinter& printer) {
    ++printerSetups;
    if (printTo.empty()) return false;
    const std::optional<std::string> pdf = printTo.front();
    printTo.pop_front();
    if (!pdf) return false;
    // The queued text is a file name: what is printed goes to that PDF instead of a device.
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(*pdf));
    return true;
}

bool ScriptedDialogs::ShellOpen(const std::string& target) {
    opened.push_back(target);
    return shellOpens;
}

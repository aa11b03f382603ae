// A dialog service for tests: records every box, input box and modal window
// and answers from a script; printouts go to PDF files the script names.
#pragma once
#include <deque>
#include <optional>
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

    // Typed texts for input boxes, in order; std::nullopt cancels. When the
    // script runs out the box is cancelled.
    std::deque<std::optional<std::string>> typed;
    std::vector<std::string> prompts;

    // Modal windows: answers in order; when the script runs out the window
    // itself is run (it must not wait for a user then).
    std::deque<int> modalResults;
    std::vector<std::string> modalForms;

    // File choosers: chosen paths in order; std::nullopt cancels, and so
    // does an empty script. Each chooser's filter is recorded.
    std::deque<std::optional<std::string>> chosenFiles;
    std::vector<std::string> fileFilters;
    // Folder choosers: chosen folders in order; std::nullopt cancels, and so
    // does an empty script. The folder each started at is recorded.
    std::deque<std::optional<std::string>> chosenFolders;
    std::vector<std::string> folderStarts;
    // Save choosers: chosen paths in order; std::nullopt cancels, and so
    // does an empty script. What each was offered is recorded.
    struct SaveOffer {
        std::string filter;
        std::string defaultSuffix;
        std::string proposed;
    };
    std::deque<std::optional<std::string>> savedFiles;
    std::vector<SaveOffer> saveOffers;
    // Printer setups: each answer names the PDF file the printout goes to;
    // std::nullopt cancels, and so does an empty script.
    std::deque<std::optional<std::string>> printTo;
    int printerSetups = 0;
    // Targets handed to the shell's "open", and what the shell answers.
    std::vector<std::string> opened;
    bool shellOpens = true;

    platform::BoxAnswer ShowMessage(const std::string& text, const std::string& title, platform::BoxIcon icon,
                                    platform::BoxButtons buttons) override;
    bool InputQuery(const std::string& title, const std::string& prompt, std::string& value) override;
    int ShowModal(const std::string& formName, const std::function<int()>& run) override;
    bool OpenFile(const std::string& title, const std::string& filter, std::string& path) override;
    bool SaveFile(const std::string& title, const std::string& filter, const std::string& defaultSuffix,
                  std::string& path) override;
    bool ChooseFolder(const std::string& title, std::string& path) override;
    bool PrinterSetup(QPrinter& printer) override;
    bool ShellOpen(const std::string& target) override;
};

/*
 * Answers the program's dialog requests with Qt's own dialogs, each opened over the window active
 * at that moment and blocking until the user is done. Methods that hand back text or a path write
 * it only on success and answer false otherwise, so a cancelled dialog leaves the caller's string
 * as it was.
 */
#include "platform/ui/QtDialogs.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QUrl>
#include <QInputDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>

namespace platform {

BoxAnswer QtDialogs::ShowMessage(const std::string& text, const std::string& title, BoxIcon icon,
                                 BoxButtons buttons) {
    QMessageBox box(QApplication::activeWindow());
    box.setWindowTitle(title.empty() ? QApplication::applicationDisplayName() : QString::fromStdString(title));
    box.setText(QString::fromStdString(text));
    switch (icon) {
        case BoxIcon::Information: box.setIcon(QMessageBox::Information); break;
        case BoxIcon::Warning: box.setIcon(QMessageBox::Warning); break;
        case BoxIcon::Error: box.setIcon(QMessageBox::Critical); break;
        case BoxIcon::Question: box.setIcon(QMessageBox::Question); break;
        default: box.setIcon(QMessageBox::NoIcon); break;
    }
    switch (buttons) {
        case BoxButtons::Ok: box.setStandardButtons(QMessageBox::Ok); break;
        case BoxButtons::OkCancel: box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel); break;
        case BoxButtons::YesNo: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
        case BoxButtons::YesNoCancel:
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
            break;
    }
    switch (box.exec()) {
        case QMessageBox::Yes: return BoxAnswer::Yes;
        case QMessageBox::No: return BoxAnswer::No;
        case QMessageBox::Cancel: return BoxAnswer::Cancel;
        // Reached by Ok and by any result without a case above. In a Yes/No box that counts as No,
        // so an unclear end is not taken as consent.
        default: return buttons == BoxButtons::YesNo ? BoxAnswer::No : BoxAnswer::Ok;
    }
}

bool QtDialogs::InputQuery(const std::string& title, const std::string& prompt, std::string& value) {
    bool ok = false;
    const QString text = QInputDialog::getText(QApplication::activeWindow(), QString::fromStdString(title),
                                               QString::fromStdString(prompt), QLineEdit::Normal,
                                               QString::fromStdString(value), &ok);
    // The flag, not the text, tells a cancel apart: an empty text that the user accepts empties
    // value and answers true.
    if (ok) value = text.toStdString();
    return ok;
}

// The callback runs the window and its result is passed on; the form name plays no part here.
// Without a callback the answer is mrCancel.
int QtDialogs::ShowModal(const std::string&, const std::function<int()>& run) { return run ? run() : mrCancel; }

bool QtDialogs::OpenFile(const std::string& title, const std::string& filter, std::string& path) {
    const QString chosen = QFileDialog::getOpenFileName(QApplication::activeWindow(), QString::fromStdString(title),
                                                        QString(), QString::fromStdString(filter));
    // A cancel gives an empty name. The second test turns away a name that is not an existing
    // regular file, such as a folder.
    if (chosen.isEmpty() || !QFileInfo(chosen).isFile()) return false;
    path = chosen.toStdString();
    return true;
}

bool QtDialogs::ChooseFolder(const std::string& title, std::string& path) {
    // path has two roles: the folder the chooser starts in and, on success, the result.
    const QString chosen = QFileDialog::getExistingDirectory(QApplication::activeWindow(), QString::fromStdString(title),
                                                             QString::fromStdString(path));
    if (chosen.isEmpty() || !QFileInfo(chosen).isDir()) return false;
    path = chosen.toStdString();
    return true;
}

bool QtDialogs::SaveFile(const std::string& title, const std::string& filter, const std::string& defaultSuffix,
                         std::string& path) {
    // A dialog object is used because Qt's one-call save chooser has no way to set a default
    // suffix.
    QFileDialog dialog(QApplication::activeWindow(), QString::fromStdString(title), QString(),
                       QString::fromStdString(filter));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // Added only to a name typed without a suffix: with "csv", "report" becomes "report.csv" and
    // "report.txt" stays.
    dialog.setDefaultSuffix(QString::fromStdString(defaultSuffix));
    // Replacing a file asks nothing: the caller writes over it as asked.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    // The incoming path is offered as the proposed name.
    if (!path.empty()) dialog.selectFile(QString::fromStdString(path));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
    path = dialog.selectedFiles().front().toStdString();
    return true;
}

bool QtDialogs::PrinterSetup(QPrinter& printer) {
    // Works on the caller's printer itself, so the choices need no copying back.
    QPrintDialog dialog(&printer, QApplication::activeWindow());
    return dialog.exec() == QDialog::Accepted;
}

bool QtDialogs::ShellOpen(const std::string& target) {
    const QString t = QString::fromStdString(target);
    // A path on disk opens as a local file; anything else is an address.
    const QUrl url = QFileInfo::exists(t) ? QUrl::fromLocalFile(t) : QUrl(t);
    // True means the desktop took the request, not that the target was shown.
    return QDesktopServices::openUrl(url);
}

}  // namespace platform

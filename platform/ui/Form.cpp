/*
 * Wraps a Qt window so that showing, closing and activation run the form's handlers. Closing hides
 * or minimises the window and never deletes it. Private flags let Close be called from OnClose or
 * OnShow, and ShowModal waits until the window is hidden or ModalResult is set.
 */
#include "platform/ui/Form.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QShowEvent>

#include "platform/ui/Dialogs.h"

namespace platform {

TForm::TForm(const std::string& name, QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QString::fromStdString(name));
}

TForm::~TForm() = default;

void TForm::DoCreate() {
    if (OnCreate) OnCreate(this);
}

void TForm::DoDestroy() {
    if (destroyed_) return;
    // Set before the handler runs, so a nested call cannot run OnDestroy twice.
    destroyed_ = true;
    if (OnDestroy) OnDestroy(this);
}

void TForm::SetCaption(const std::string& caption) { setWindowTitle(QString::fromStdString(caption)); }
std::string TForm::Caption() const { return windowTitle().toStdString(); }

void TForm::Show() {
    hideAfterShow_ = false;
    QWidget::show();
    if (hideAfterShow_) {
        hideAfterShow_ = false;
        QWidget::hide();
        return;
    }
    raise();
    if (!(windowFlags() & Qt::WindowDoesNotAcceptFocus)) activateWindow();
}

void TForm::Close() {
    // A Close made from inside OnClose returns here instead of recursing.
    if (closing_) return;
    closing_ = true;
    TCloseAction action = TCloseAction::caHide;
    try {
        if (OnClose) OnClose(this, action);
    } catch (...) {
        closing_ = false;
        throw;
    }
    closing_ = false;
    if (action == TCloseAction::caNone) return;
    if (action == TCloseAction::caMinimize) {
        showMinimized();
        return;
    }
    // Comes before the deferred hide, so a modal window closed in OnShow also ends as mrCancel; an
    // mrOk already set stays.
    if (inModal_ && ModalResult == mrNone) ModalResult = mrCancel;
    // Hiding from inside the show event would leave the native window on
    // screen: Show hides it once the showing is over.
    if (inShowEvent_) {
        hideAfterShow_ = true;
        return;
    }
    QWidget::hide();
}

int TForm::ShowModal() {
    return Dialogs().ShowModal(objectName().toStdString(), [this]() {
        // Reset before Show, because OnShow may already set the result.
        ModalResult = mrNone;
        setWindowModality(Qt::ApplicationModal);
        inModal_ = true;
        Show();
        QEventLoop loop;
        while (isVisible() && ModalResult == mrNone) loop.processEvents(QEventLoop::WaitForMoreEvents);
        inModal_ = false;
        if (isVisible()) QWidget::hide();
        setWindowModality(Qt::NonModal);
        // A plain Hide() ends the loop with the result still 0, which is answered as 2, mrCancel.
        return ModalResult == mrNone ? int(mrCancel) : ModalResult;
    });
}

bool TForm::Active() const { return QApplication::activeWindow() == this; }

void TForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Spontaneous events come from the window system, such as a restore after minimising, and do
    // not run OnShow.
    if (event->spontaneous() || !OnShow) return;
    inShowEvent_ = true;
    try {
        OnShow(this);
    } catch (...) {
        inShowEvent_ = false;
        throw;
    }
    inShowEvent_ = false;
}

void TForm::closeEvent(QCloseEvent* event) {
    // The window manager's close button goes through Close, so OnClose runs once.
    event->ignore();
    Close();
}

void TForm::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // Qt sends this event on losing activation too; isActiveWindow() keeps only the gain.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && OnActivate) OnActivate(this);
}

}  // namespace platform

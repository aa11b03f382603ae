// The key filter of the planning pages' picture pickers.
#include "planning/PickerKeys.h"

#include <QEvent>
#include <QKeyEvent>

namespace {

// An event filter that turns each key press on a control into a character code, offers it to the
// handler and swallows the press if the handler sets the code to 0. It is a child of the control,
// so it lives exactly as long as the control does.
class FiltroTeclas : public QObject {
public:
    FiltroTeclas(QWidget* control, platform::TKeyPressEvent manejador)
        : QObject(control), manejador_(std::move(manejador)) {
        control->installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress || !manejador_) return false;
        auto* tecla = static_cast<QKeyEvent*>(event);
        if (tecla->key() == Qt::Key_Tab || tecla->key() == Qt::Key_Backtab) return false;
        // Starts from Qt's key code, so keys without text, such as the arrows, still reach the
        // handler as a nonzero value.
        char32_t key = static_cast<char32_t>(tecla->key());
        if (tecla->key() == Qt::Key_Backspace)
            key = 8;
        else if (tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter)
            key = 13;
        else if (tecla->key() == Qt::Key_Escape)
            key = 27;
        else if (!tecla->text().isEmpty())
            key = tecla->text().toUcs4().value(0);
        manejador_(watched, key);
        return key == 0;
    }

private:
    platform::TKeyPressEvent manejador_;
};

}  // namespace

void FiltrarTeclasSelector(QWidget* selector, platform::TKeyPressEvent manejador) {
    new FiltroTeclas(selector, std::move(manejador));
}

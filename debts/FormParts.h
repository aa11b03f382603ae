// Small pieces the debt and coupon forms share: the key filter that leaves a
// picker to the mouse, and the main window kept disabled while a save runs.
#pragma once
#include <QEvent>
#include <QKeyEvent>
#include <QObject>
#include <QWidget>

#include "platform/ui/Controls.h"

// The keys a picker gets go through a key handler first, arrows included
// (Tab still moves on): a key the handler sets to 0 does not reach it, so a
// handler that discards every key leaves the picker to the mouse.
class FiltroTeclas : public QObject {
public:
    FiltroTeclas(QWidget* control, platform::TKeyPressEvent manejador)
        : QObject(control), manejador_(std::move(manejador)) {
        control->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override {
        if (evento->type() != QEvent::KeyPress) return false;
        auto* tecla = static_cast<QKeyEvent*>(evento);
        if (tecla->key() == Qt::Key_Tab || tecla->key() == Qt::Key_Backtab) return false;
        char32_t k = static_cast<char32_t>(tecla->key());
        if (tecla->key() == Qt::Key_Backspace) k = 8;
        else if (tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter) k = 13;
        else if (tecla->key() == Qt::Key_Escape) k = 27;
        else if (!tecla->text().isEmpty()) k = tecla->text().toUcs4().value(0);
        manejador_(objeto, k);
        return k == 0;
    }

private:
    platform::TKeyPressEvent manejador_;
};

// Keeps the main window disabled while a save runs; it is enabled again
// before each message box and however the save ends.
class VentanaDesactivada {
public:
    explicit VentanaDesactivada(QWidget* ventana) : ventana_(ventana) {
        if (ventana_) ventana_->setEnabled(false);
    }
    ~VentanaDesactivada() { Activar(); }
    void Activar() {
        if (ventana_) ventana_->setEnabled(true);
    }
    VentanaDesactivada(const VentanaDesactivada&) = delete;
    VentanaDesactivada& operator=(const VentanaDesactivada&) = delete;

private:
    QWidget* ventana_;
};

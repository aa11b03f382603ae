// The fixed texts of the accounts pages and their dialogs: every entry names
// a control that exists (the initial balances window's controls may still
// be missing) and a key both languages have; applied, they show on the
// controls. Also renders the accounts list and the editor to screenshots.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QPixmap>

#include "accounts/Forminputs.h"
#include "accounts/Formsaldosiniciales.h"
#include "app/Principalform.h"
#include "core/Language.h"
#include "core/TextTable.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Pager.h"
#include "platform/ui/StringGrid.h"
#include "tests/accounts/AccountsPageFixture.h"

namespace {

// An unknown window name gives nullptr, which Aplicar reports as a missing control.
QWidget* Ventana(const std::string& nombre) {
    if (nombre == "MainForm") return MainForm;
    if (nombre == "FormInputs") return FormInputs;
    if (nombre == "FormSaldosIniciales") return FormSaldosIniciales;
    return nullptr;
}

std::string Forma(const EntradaTexto& e) {
    const std::string t = Traducir(e.clave);
    // Goes through QString because its toUpper also handles accented letters, which in UTF-8 take
    // more than one byte.
    return e.forma == FormaTexto::Mayusculas ? QString::fromStdString(t).toUpper().toStdString() : t;
}

// Writes the table as the language routine will; answers the entries whose
// control was not found.
std::vector<std::string> Aplicar() {
    std::vector<std::string> faltan;
    for (const EntradaTexto& e : TextosCuentas()) {
        QWidget* v = Ventana(e.ventana);
        // Looks the control up by its Qt object name at any depth inside the window.
        QWidget* w = v ? v->findChild<QWidget*>(e.control) : nullptr;
        if (!w) {
            faltan.push_back(std::string(e.ventana) + "." + e.control);
            continue;
        }
        const QString texto = QString::fromStdString(Forma(e));
        // Hints come first because every widget has a tooltip. For captions the setter depends on
        // the class, and a control that is none of the three is reported with "(kind)" instead of
        // being skipped silently.
        if (e.propiedad == PropiedadTexto::Hint)
            w->setToolTip(texto);
        else if (auto* l = qobject_cast<QLabel*>(w))
            l->setText(texto);
        else if (auto* b = qobject_cast<QAbstractButton*>(w))
            b->setText(texto);
        else if (auto* g = qobject_cast<QGroupBox*>(w))
            g->setTitle(texto);
        else
            faltan.push_back(std::string(e.ventana) + "." + e.control + " (kind)");
    }
    return faltan;
}

void Captura(const char* nombre) {
    QDir().mkpath(SCREENSHOT_DIR);
    const QString ruta = QString(SCREENSHOT_DIR) + "/" + nombre;
    const QPixmap shot = MainForm->grab();
    // The size checks do not stop the helper, so a picture of the wrong size is still saved and
    // can be looked at.
    EXPECT_EQ(shot.width(), 1030);
    EXPECT_EQ(shot.height(), 740);
    ASSERT_TRUE(shot.save(ruta, "PNG")) << ruta.toStdString();
}

}  // namespace

TEST(AccountsTexts, EveryEntryFindsItsControlAndItsKey) {
    for (const char* idioma : {"ingles", "espanol"}) {
        SCOPED_TRACE(idioma);
        // A new page for each language, because the language is stored before the window starts.
        AccountsPage p(idioma);
        // Only entries of the initial balances window may be missing; a name from another window,
        // or a control of an unexpected kind there, fails the prefix check.
        for (const std::string& falta : Aplicar())
            EXPECT_EQ(falta.rfind("FormSaldosIniciales.", 0), 0u) << falta;
        for (const EntradaTexto& e : TextosCuentas()) EXPECT_NE(Traducir(e.clave), "???") << e.clave;
        EXPECT_EQ(MainForm->CheckBoxCambioFechasGastos->text().toStdString(), Traducir("CUENTAS_Seccion_gastos_ingr"));
        EXPECT_EQ(MainForm->GroupBoxCuentasSeguridad->title().toStdString(), Traducir("CUENTAS_Seguridad"));
        EXPECT_EQ(MainForm->ButtonMenuLogout->toolTip().toStdString(), Traducir("HINT_Desconectar"));
        // Covers an entry written in capitals, while the three above are compared with the plain
        // translation.
        EXPECT_EQ(FormInputs->LabelConfPass->Caption(),
                  QString::fromStdString(Traducir("GENERAL_Confirmar_password")).toUpper().toStdString());
    }
}

TEST(AccountsScreenshot, ListAndEditor) {
    AccountsPage p;
    p.AddAccount("A", "Casa", "€", 2);
    p.AddAccount("B", "Banco online", "$", 2, "", 1);
    p.AddAccount("C", "Ahorro privado", "€", 0, "", 0, 0);
    p.shell.Exec("INSERT INTO SALDOS_INICIALES(_id,sald_ini_ano,sald_ini_valor,id_cuenta) VALUES('S1',2026,2450.3,'A')");
    p.shell.Exec("INSERT INTO SALDOS_INICIALES(_id,sald_ini_ano,sald_ini_valor,id_cuenta) VALUES('S2',2026,-310.45,'B')");
    Aplicar();
    // The accounts went straight into the table after the window started, so the test relies on
    // this click to bring up the list with them in it.
    MainForm->ButtonCuentasCancelar->Click();
    // Sorted by name the rows are Ahorro privado, Banco online and Casa, so this selects Banco
    // online, and Casa is expected at 3.
    MainForm->GridCuentas->SelectRow(2);
    // Lets pending events run so that the window has settled before it is grabbed.
    Shell::Pump(50);
    ASSERT_EQ(ActiveName(MainForm->PagerCuentas), "PaginaCuentasMostrar");
    ASSERT_EQ(p.RowOf("Casa"), 3);
    Captura("accounts-list.png");

    p.Select("Casa");
    MainForm->ButtonMostrarCuentasEditar->Click();
    MainForm->CheckBoxCambioFechasEstadisticas->SetChecked(false);
    Shell::Pump(50);
    ASSERT_EQ(ActiveName(MainForm->PagerCuentas), "PaginaCuentasAnadir");
    Captura("account-editor.png");
}

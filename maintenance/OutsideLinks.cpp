// The outside links: the phone edition's box on the general options, the
// store and donation buttons beside the accounts list, and the one routine
// that hands an address to the desktop. Addresses come from the installation
// settings, and only https:// ones are opened.
#include <QBoxLayout>
#include <QVBoxLayout>

#include "app/Principalform.h"
#include "core/ErrorLog.h"
#include "core/Installation.h"
#include "maintenance/HttpsLink.h"
#include "maintenance/MainFormGuides.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Pager.h"

using namespace platform;

namespace {

const char* const kAjusteTienda = "links.android_store";
const char* const kAjusteDonativo = "links.donation";

// Puts `nuevo` right after `referencia` in whichever box layout holds it.
bool InsertarDetras(QLayout* layout, QWidget* referencia, QWidget* nuevo) {
    if (!layout) return false;
    if (auto* caja = qobject_cast<QBoxLayout*>(layout)) {
        const int i = caja->indexOf(referencia);
        if (i >= 0) {
            caja->insertWidget(i + 1, nuevo, 0, Qt::AlignLeft);
            return true;
        }
    }
    for (int i = 0; i < layout->count(); ++i)
        if (InsertarDetras(layout->itemAt(i)->layout(), referencia, nuevo)) return true;
    return false;
}

void PonerDetras(QWidget* referencia, QWidget* nuevo) {
    if (!referencia || !InsertarDetras(referencia->parentWidget()->layout(), referencia, nuevo))
        nuevo->hide();
}

}  // namespace

void MainFormGuides::CrearBotonesEnlaces() {
    GroupBoxOpcionesAndroid = new TGroupBox(PaginaOpcionesOpGenerales, "GroupBoxOpcionesAndroid");
    auto* caja = new QVBoxLayout(GroupBoxOpcionesAndroid);
    LabelOpcionesAndroid = new TLabel(GroupBoxOpcionesAndroid, "LabelOpcionesAndroid", "Tallyro for Android");
    QFont negrita = LabelOpcionesAndroid->font();
    negrita.setBold(true);
    LabelOpcionesAndroid->setFont(negrita);
    LabelOpcionesAndroidDisponible = new TLabel(GroupBoxOpcionesAndroid, "LabelOpcionesAndroidDisponible");
    LabelOpcionesAndroidDisponible->setWordWrap(true);
    ButtonOpcionesMasInformacion =
        new TButton(GroupBoxOpcionesAndroid, "ButtonOpcionesMasInformacion", "More information");
    caja->addWidget(LabelOpcionesAndroid);
    caja->addWidget(LabelOpcionesAndroidDisponible);
    caja->addWidget(ButtonOpcionesMasInformacion, 0, Qt::AlignLeft);
    GroupBoxOpcionesAndroid->setMaximumWidth(420);

    // Beside the accounts list, under the label each belongs to.
    AdvGlowButton9 = new TButton(PaginaCuentas, "AdvGlowButton9", "Google Play");
    ButtonOpPaginaWeb = new TButton(PaginaCuentas, "ButtonOpPaginaWeb");
    PonerDetras(Ventana()->LabelCuentasAndroid, AdvGlowButton9);
    PonerDetras(Ventana()->LabelCuentasDonar, ButtonOpPaginaWeb);

    ButtonOpcionesMasInformacion->OnClick = [this](QObject* s) { ButtonOpcionesMasInformacionClick(s); };
    AdvGlowButton9->OnClick = [this](QObject* s) { AdvGlowButton9Click(s); };
    ButtonOpPaginaWeb->OnClick = [this](QObject* s) { ButtonOpPaginaWebClick(s); };
}

void MainFormGuides::ButtonOpcionesMasInformacionClick(QObject*) { AbrirAjusteEnlace(kAjusteTienda, "195"); }
void MainFormGuides::AdvGlowButton9Click(QObject*) { AbrirAjusteEnlace(kAjusteTienda, "270"); }
void MainFormGuides::ButtonOpPaginaWebClick(QObject*) { AbrirAjusteEnlace(kAjusteDonativo, "196"); }

void MainFormGuides::AbrirEnlace(const std::string& enlace) { AbrirEnlaceEtiquetado(enlace, "the link", "222"); }

void MainFormGuides::AbrirAjusteEnlace(const std::string& ajuste, const std::string& etiqueta) {
    try {
        AbrirEnlaceEtiquetado(AjusteInstalacion(ajuste), "the setting " + ajuste, etiqueta);
    } catch (const std::exception& e) {
        GuardarError(etiqueta, e.what(), LiteQueryErrores, VersionTexto());
    }
}

void MainFormGuides::AbrirEnlaceEtiquetado(const std::string& enlace, const std::string& origen,
                                           const std::string& etiqueta) {
    try {
        // An address left empty is a link this installation does not offer.
        if (enlace.empty()) {
            GuardarError(etiqueta, origen + " holds no address", LiteQueryErrores, VersionTexto());
            return;
        }
        // Anything but https could run or read a local file: refused.
        if (!EsEnlaceHttps(enlace)) {
            const std::string esquema = EsquemaDeEnlace(enlace);
            GuardarError(etiqueta,
                         "refused to open " + origen + ": not an https address" +
                             (esquema.empty() ? "" : " (" + esquema + ":)"),
                         LiteQueryErrores, VersionTexto());
            return;
        }
        Dialogs().ShellOpen(enlace);
    } catch (const std::exception& e) {
        GuardarError(etiqueta, e.what(), LiteQueryErrores, VersionTexto());
    }
}

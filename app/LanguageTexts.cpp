// Writing the loaded language's texts into the fixed texts of every window:
// the tables of every facet, applied in order, and the ribbon caption.
#include <QApplication>
#include <charconv>

#include "app/Principalform.h"
#include "core/Installation.h"
#include "core/TextTable.h"
#include "core/Unitgeneral.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Menu.h"
#include "platform/ui/TextProperty.h"

using namespace platform;

namespace {

// The text of the entry; `origen` is the source control of a copied entry.
std::string FormarTexto(const EntradaTexto& e, const QWidget* origen = nullptr) {
    switch (e.forma) {
        case FormaTexto::Normal: return Traducir(e.clave);
        case FormaTexto::Mayusculas: return platform::UpperCase(Traducir(e.clave));
        case FormaTexto::Enmarcado: return "  " + Traducir(e.clave) + "  ";
        case FormaTexto::DosPuntos: return Traducir(e.clave) + ":";
        case FormaTexto::Porcentaje: return Traducir(e.clave) + " (%)";
        case FormaTexto::Copiado: return WidgetText(origen, TextKind::Caption);
    }
    return "";
}

TextKind ClaseTexto(PropiedadTexto p) {
    switch (p) {
        case PropiedadTexto::Hint: return TextKind::Hint;
        case PropiedadTexto::TabCaption: return TextKind::TabCaption;
        case PropiedadTexto::Toolbar: return TextKind::ToolbarCaption;
        case PropiedadTexto::Placeholder: return TextKind::Placeholder;
        default: return TextKind::Caption;
    }
}

// "1" or "1.3": the positions of a menu item and of its sub-item (-1 when
// not given); false for any other text.
bool PosicionMenu(const std::string& texto, int& item, int& sub) {
    item = sub = -1;
    const char* inicio = texto.data();
    const char* fin = inicio + texto.size();
    auto [p, ec] = std::from_chars(inicio, fin, item);
    if (ec != std::errc() || p == inicio) return false;
    if (p == fin) return true;
    if (*p != '.') return false;
    const char* s = p + 1;
    auto [q, ec2] = std::from_chars(s, fin, sub);
    return ec2 == std::errc() && q == fin && q != s;
}

}  // namespace

QWidget* TMainForm::VentanaTextos(const std::string& nombre) {
    if (nombre == "MainForm") return this;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (dynamic_cast<TForm*>(w) && w->objectName().toStdString() == nombre) return w;
    return nullptr;
}

bool TMainForm::AplicarEntradaTexto(const EntradaTexto& e) {
    QWidget* ventana = VentanaTextos(e.ventana);
    if (!ventana) return false;

    if (e.propiedad == PropiedadTexto::MenuItem || e.propiedad == PropiedadTexto::MenuSubItem) {
        int item = 0, sub = 0;
        if (ventana != this || !AdvPreviewMenu1 || !PosicionMenu(e.control, item, sub)) return false;
        if ((e.propiedad == PropiedadTexto::MenuItem) != (sub < 0)) return false;
        auto& items = AdvPreviewMenu1->MenuItems;
        if (item < 0 || static_cast<size_t>(item) >= items.size()) return false;
        if (sub < 0) {
            items[static_cast<size_t>(item)].Caption = FormarTexto(e);
            return true;
        }
        auto& subs = items[static_cast<size_t>(item)].SubItems;
        if (static_cast<size_t>(sub) >= subs.size()) return false;
        subs[static_cast<size_t>(sub)].Caption = FormarTexto(e);
        return true;
    }

    auto* control = ventana->findChild<QWidget*>(QString::fromUtf8(e.control));
    if (!control) return false;
    // A copy needs its source in the same window.
    const QWidget* origen = nullptr;
    if (e.forma == FormaTexto::Copiado) {
        origen = ventana->findChild<QWidget*>(QString::fromUtf8(e.clave));
        if (!origen) return false;
    }
    return SetWidgetText(control, ClaseTexto(e.propiedad), FormarTexto(e, origen));
}

std::vector<std::string> TMainForm::AplicarTablasTextos() {
    std::vector<std::string> ausentes;
    try {
        // The ribbon's caption bar is the window's own caption.
        const std::string web = AjusteInstalacion("product.website");
        SetCaption("Tallyro for Linux " + LabelVersionActual->Caption() + (web.empty() ? "" : " " + web));
        for (const auto& tabla : TablasTextos())
            for (const EntradaTexto& e : tabla)
                if (!AplicarEntradaTexto(e)) ausentes.push_back(std::string(e.ventana) + "/" + e.control);
    } catch (const std::exception& e) {
        GuardarError("173", e.what(), LiteQueryErrores, VersionTexto());
    }
    return ausentes;
}

void TMainForm::AplicarTextosIdioma() {
    // An entry naming a control that is not built is skipped; the tables'
    // test lists them.
    AplicarTablasTextos();
}

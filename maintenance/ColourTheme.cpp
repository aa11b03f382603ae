// The colour theme: seven office styles, the stored choice ("WINDOWS_TEMA",
// its number 0 to 6) applied at start and at once when the user picks one in
// the general options.
#include <array>
#include <stdexcept>

#include "core/StorageFull.h"
#include "core/ErrorLog.h"
#include "core/Language.h"
#include "core/QueryHelpers.h"
#include "maintenance/MainFormMaintenance.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Theme.h"

using namespace platform;

namespace {

struct Tema {
    const char* clave;  // the translation key of its word
    const char* sufijo;  // after the word: "" or " 2"
    TOfficeStyle estilo;
};

constexpr std::array<Tema, 7> kTemas = {{
    {"OPCIONES_Tema_azulado", "", TOfficeStyle::Office2007Luna},
    {"OPCIONES_Tema_azulado", " 2", TOfficeStyle::Office2003Blue},
    {"OPCIONES_Tema_negro", "", TOfficeStyle::Office2010Black},
    {"OPCIONES_Tema_negro", " 2", TOfficeStyle::Office2007Obsidian},
    {"OPCIONES_Tema_oliva", "", TOfficeStyle::Office2003Olive},
    {"OPCIONES_Tema_plata", "", TOfficeStyle::Office2013Gray},
    {"OPCIONES_Tema_plata", " 2", TOfficeStyle::Office2007Silver},
}};

// The stored theme number: 0 without a stored choice; a value that is not a
// whole number throws.
int TemaGuardado(MainFormMaintenance& ventana, TLiteQuery* query) {
    const std::string texto = ventana.LeerOpcion(query, "WINDOWS_TEMA", "", "op_dato1_str");
    if (texto.empty()) return 0;
    size_t i = texto[0] == '-' ? 1 : 0;
    if (i == texto.size() || texto.size() > 9) throw std::invalid_argument("'" + texto + "' is not a valid integer value");
    for (; i < texto.size(); ++i)
        if (texto[i] < '0' || texto[i] > '9') throw std::invalid_argument("'" + texto + "' is not a valid integer value");
    return std::stoi(texto);
}

}  // namespace

void MainFormMaintenance::AplicarTema(TLiteQuery* query) {
    try {
        const int numero = TemaGuardado(*this, query);
        // Any number outside the list is the first theme.
        const bool valido = numero >= 0 && numero < int(kTemas.size());
        ApplyOfficeStyle(kTemas[size_t(valido ? numero : 0)].estilo);
        // The styles size the menu button: it is put back.
        ButtonMenu->setFixedSize(45, 45);
    } catch (const std::exception& e) {
        GuardarError("105", e.what(), query, VersionTexto());
    }
}

void MainFormMaintenance::CargarComboTemas(TLiteQuery* query) {
    try {
        CBOpcionesTema->Clear();
        for (const Tema& t : kTemas) CBOpcionesTema->AddItem(Traducir(t.clave) + t.sufijo);
        // No entry is chosen until the stored one is.
        CBOpcionesTema->SetItemIndex(-1);
        const int numero = TemaGuardado(*this, query);
        if (numero < 0 || numero >= CBOpcionesTema->Count())
            throw std::out_of_range("List index out of bounds (" + std::to_string(numero) + ")");
        CBOpcionesTema->SetItemIndex(numero);
    } catch (const std::exception& e) {
        GuardarError("106", e.what(), query, VersionTexto());
    }
}

void MainFormMaintenance::CBOpcionesTemaChange(QObject*) {
    try {
        RegistroOpcion opcion{};
        opcion[0] = "WINDOWS_TEMA";
        opcion[1] = std::to_string(CBOpcionesTema->ItemIndex());
        // A choice that could not be stored is said, and the stored theme
        // stays worn and shown.
        if (GuardarOpcion(LiteQuery1, opcion, true).empty()) {
            CerrarConsulta(LiteQuery1);
            CargarComboTemas(LiteQuery1);
            CerrarConsulta(LiteQuery1);
            Dialogs().ShowMessage(TextoFallo(), "", BoxIcon::Error, BoxButtons::Ok);
            return;
        }
        AplicarTema(LiteQuery1);
        CerrarConsulta(LiteQuery1);
    } catch (const std::exception& e) {
        GuardarError("104", e.what(), LiteQueryErrores, VersionTexto());
    }
}

// Typing never reaches the box: a theme is only picked from the list.
void MainFormMaintenance::CBOpcionesTemaKeyPress(QObject*, char32_t& Key) { Key = 0; }

// Saving the movement in the editor: the check of its fields, the records
// built from them, every row of the save written in one transaction, and
// Back to the page that opened the editor.
#include <QWidget>
#include <exception>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

#include "app/Principalform.h"
#include "platform/ui/DisabledWhile.h"
#include "core/StorageFull.h"
#include "core/ErrorLog.h"
#include "core/FileHelpers.h"
#include "core/Language.h"
#include "core/QueryHelpers.h"
#include "movements/MainFormMovements.h"
#include "movements/StoreText.h"
#include "platform/db/Transaction.h"
#include "platform/os/Clock.h"
#include "platform/os/Files.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/Pager.h"

using namespace platform;

namespace {

// Slots of the movement record the editor fills.
constexpr size_t kMovCategoria = 0, kMovCantidad = 1, kMovFecha = 2, kMovTipo = 3, kMovNombre = 4, kMovNotas = 5,
                 kMovFoto = 6, kMovRepeticion = 7, kMovFormaPago = 11, kMovKilometros = 12, kMovVolumen = 13,
                 kMovCoste = 14;
// Slots of the repetition record.
constexpr size_t kRepValor = 0, kRepPeriodo = 1, kRepProxima = 2, kRepTipo = 3;
// Slots of the photo's file record.
constexpr size_t kFichTipo = 0, kFichNombre = 1, kFichTamano = 2, kFichSubido = 3, kFichItem = 4, kFichExtension = 6,
                 kFichId = 19;
// Slots of the typed-value history entry.
constexpr size_t kAuxTipo = 0, kAuxValor = 1, kAuxCategoria = 2;

void Aviso(const char* clave, BoxIcon icono) { Dialogs().ShowMessage(TextoFallo(clave), "", icono, BoxButtons::Ok); }

// Leading blanks and control characters go; the rest stays as typed.
std::string SinBlancosDelante(const std::string& s) {
    size_t a = 0;
    while (a < s.size() && static_cast<unsigned char>(s[a]) <= ' ') ++a;
    return s.substr(a);
}

// A figure typed in the editor: digits with "," or "." as the decimal point
// and no thousands separator, so that it is stored as the number the user
// meant. The amount may carry a sign: the store drops it, the type says it.
bool EsCifra(const std::string& texto, bool conSigno) {
    std::string t = SinBlancos(texto);
    if (conSigno && !t.empty() && (t[0] == '-' || t[0] == '+')) t.erase(0, 1);
    return !t.empty() && t[0] != '-' && EsDecimalSQL(ComaAPunto(t));
}

// A repetition count: a whole number of at least 1 (at most 9 digits).
bool EsCuentaRepeticion(const std::string& texto) {
    std::string t = SinBlancos(texto);
    if (t.empty() || t.find_first_not_of("0123456789") != std::string::npos) return false;
    t.erase(0, t.find_first_not_of('0'));
    return !t.empty() && t.size() <= 9;
}

bool EsIdReal(const std::string& id) { return !SinBlancos(id).empty() && id != "-1"; }

// An item of a picker that is shown must be chosen among its ids; a hidden
// one (a transfer half's) is not read.
bool Elegido(const QWidget* selector, int item, const TStringList* ids) {
    if (selector->isHidden()) return true;
    return item >= 0 && ids && item < ids->Count();
}


// Files cannot roll back: those a save writes into the attachment folder
// take new names only, and go again unless the save committed.
class FicherosNuevos {
public:
    ~FicherosNuevos() {
        for (const std::string& ruta : rutas_)
            if (FileExists(ruta)) DeleteFile(ruta);
    }
    void Anotar(const std::string& ruta) { rutas_.push_back(ruta); }
    void Conservar() { rutas_.clear(); }

private:
    std::vector<std::string> rutas_;
};

}  // namespace

bool MainFormMovements::ValidarDatosMovimiento() {
    try {
        if (SinBlancos(EditIngrGastCantidad->Text()).empty()) return false;
        if (!Elegido(CBMenuGastIngrAnadirCategoria, CBMenuGastIngrAnadirCategoria->ItemIndex(), IdsCategoriasMov) ||
            !Elegido(CBMenuGastIngrAnadirFormaPago, CBMenuGastIngrAnadirFormaPago->ItemIndex(), IdsFormasPagoMov))
            return false;
        const int tipo = CBMenuGastIngrAnadirTipo->ItemIndex();
        if (tipo < 0 || tipo > 1) return false;
        // Figures are checked before anything is written: a refused one
        // stores nothing at all.
        if (!EsCifra(EditIngrGastCantidad->Text(), true)) return false;
        for (const TEdit* cifra : {EditIngrGastKilometres, EditIngrGastVolumen, EditIngrGastCoste})
            if (!SinBlancos(cifra->Text()).empty() && !EsCifra(cifra->Text(), false)) return false;
        if (!ButtonMenuGastIngrAnadirRepSi->Checked()) return true;

        // The pickers hold no time of day: the next repetition may be today.
        if (DateOf(DTMenuGastIngrRepSeRepiteProximaRep->Date()) < Today()) {
            DTMenuGastIngrRepSeRepiteProximaRep->SetDate(Today() + 1);
            Aviso("ERROR_Fecha_futura", BoxIcon::Information);
            return false;
        }
        if (!EsCuentaRepeticion(EditMenuGastIngrRepSeRepite->Text())) return false;
        const int intervalo = CBMenuGastIngrRepSeRepiteIntervalo->ItemIndex();
        return intervalo >= 0 && intervalo <= 3;
    } catch (const std::exception& e) {
        GuardarError("42", e.what(), LiteQueryErrores, VersionTexto());
        return false;
    }
}

namespace {

// The movement and repetition records as the editor's fields give them.
RegistroMovimiento RegistroDelEditor(const MainFormMovements& v) {
    RegistroMovimiento mov{};
    const bool conCategoria = !v.CBMenuGastIngrAnadirCategoria->isHidden();
    const std::string transferencia = PrefijoTransferencia + v.IdCuentaActual;
    const int categoria = v.CBMenuGastIngrAnadirCategoria->ItemIndex();
    mov[kMovCategoria] = conCategoria ? (*v.IdsCategoriasMov)[categoria] : transferencia;
    mov[kMovCantidad] = SinBlancos(v.EditIngrGastCantidad->Text());
    mov[kMovFecha] = FechaSQL("INICIAL", v.DTMenuIngrGastFecha->Date());
    mov[kMovTipo] = std::to_string(v.CBMenuGastIngrAnadirTipo->ItemIndex());
    mov[kMovNombre] = SinBlancosDelante(v.EditMenuGastIngrAnadirNombre->Text());
    // Unnamed, a movement takes its category's name; a transfer half has
    // no category of its own to lend one.
    if (mov[kMovNombre].empty() && conCategoria)
        mov[kMovNombre] = v.CBMenuGastIngrAnadirCategoria->itemText(categoria).toStdString();
    mov[kMovNotas] = SinBlancosDelante(v.EditMenuGastIngrAnadirNotas->Text());
    mov[kMovFoto] = v.MovTieneFoto ? "1" : "0";
    mov[kMovFormaPago] = conCategoria ? (*v.IdsFormasPagoMov)[v.CBMenuGastIngrAnadirFormaPago->ItemIndex()]
                                      : transferencia;
    const std::pair<size_t, const TEdit*> cifras[] = {{kMovKilometros, v.EditIngrGastKilometres},
                                                      {kMovVolumen, v.EditIngrGastVolumen},
                                                      {kMovCoste, v.EditIngrGastCoste}};
    for (const auto& [slot, campo] : cifras) {
        mov[slot] = SinBlancos(campo->Text());
        if (mov[slot].empty()) mov[slot] = "0";
    }
    return mov;
}

RegistroRepeticion RepeticionDelEditor(const MainFormMovements& v) {
    RegistroRepeticion rep{};
    rep[kRepValor] = SinBlancos(v.EditMenuGastIngrRepSeRepite->Text());
    rep[kRepPeriodo] = std::to_string(v.CBMenuGastIngrRepSeRepiteIntervalo->ItemIndex());
    rep[kRepProxima] = FechaSQL("INICIAL", v.DTMenuGastIngrRepSeRepiteProximaRep->Date());
    rep[kRepTipo] = "0";
    return rep;
}

// The rows and files one save writes and drops. Rows are written inside
// the save's transaction; files it drops are removed only once it has
// committed, and files it writes go again when it has not.
class Guardado {
public:
    Guardado(MainFormMovements& v, TLiteQuery* q) : v_(v), q_(q) {}

    // The waiting attachments of the account go to the new movement; the
    // files copied go again unless the save commits.
    bool AsignarAdjuntosTemporales(const std::string& idMovimiento) {
        std::vector<std::string> escritos;
        const bool hecho = v_.AsignarAdjuntosTemporales(q_, idMovimiento, "MOVIMENTS", escritos, avisos_);
        for (const std::string& ruta : escritos) nuevos_.Anotar(ruta);
        return hecho;
    }

    // The photo chosen anew is copied under a new file id, then replaces
    // the movement's earlier photo rows.
    bool GuardarFoto(const std::string& idMovimiento) {
        const std::string idFichero = NuevoId();
        const std::string extension = ExtensionFichero(v_.RutaFotoMov);
        const std::string destino = RutaFicheroFila(v_.DirAdjuntos, idFichero, extension);
        if (destino.empty()) return false;
        ForceDirectories(v_.DirAdjuntos);
        if (!v_.CopiarOMoverFichero("COPIAR", v_.RutaFotoMov, destino)) return false;
        nuevos_.Anotar(destino);
        if (!QuitarFotos(idMovimiento)) return false;
        RegistroFichero foto{};
        foto[kFichTipo] = "20";
        foto[kFichNombre] = idMovimiento;
        foto[kFichTamano] = InfoFichero(v_.RutaFotoMov, "TAMANO");
        foto[kFichSubido] = "0";
        foto[kFichItem] = idMovimiento;
        foto[kFichExtension] = extension;
        foto[kFichId] = idFichero;
        return !v_.GuardarFichero(q_, "", v_.IdCuentaActual, foto).empty();
    }

    // The movement's photo rows go, each with its queued deletion.
    bool QuitarFotos(const std::string& idMovimiento) {
        const auto filas = Filas("file_tipo=20 AND file_id_item=:valor", idMovimiento);
        if (!filas) return false;
        for (const auto& [id, extension] : *filas) {
            if (v_.AnotarASubir(q_, "FICHEROS", id, "ELIMINAR", v_.IdCuentaActual) == "-1" || !Borrar(id))
                return false;
            const std::string ruta = RutaFicheroFila(v_.DirAdjuntos, id, extension);
            if (ruta.empty())
                avisos_.push_back("File name of row " + id + " not safe; its file left alone: " + extension);
            else
                viejos_.push_back(ruta);
        }
        return true;
    }

    // Attachments of the account that still wait for a movement; their
    // files lie in the waiting folder, which is emptied after the commit.
    bool QuitarEsperando() {
        LimpiarSQL(q_);
        q_->SQL.Add("DELETE FROM FICHEROS WHERE id_cuenta=:cuenta AND file_tipo=1 AND file_id_item='-1'");
        q_->ParamByName("cuenta").SetString(v_.IdCuentaActual);
        return EjecutarSQL(q_, "", true) != FalloSQL;
    }

    // After the commit: the dropped files go and what was put aside is logged.
    void Terminar() {
        nuevos_.Conservar();
        for (const std::string& ruta : viejos_)
            if (FileExists(ruta)) DeleteFile(ruta);
        for (const std::string& aviso : avisos_) GuardarError("41", aviso, v_.LiteQueryErrores, v_.VersionTexto());
    }

private:
    using Fila = std::pair<std::string, std::string>;

    // (id, extension) of the FICHEROS rows of a condition on one bound :valor.
    std::optional<std::vector<Fila>> Filas(const std::string& condicion, const std::string& valor) {
        LimpiarSQL(q_);
        q_->SQL.Add("SELECT _id,file_extension FROM FICHEROS WHERE " + condicion);
        q_->ParamByName("valor").SetString(valor);
        if (AbrirConsulta(q_, 666, true) == FalloSQL) return std::nullopt;
        std::vector<Fila> filas;
        for (; !q_->Eof(); q_->Next()) filas.emplace_back(q_->Fields(0).AsString(), q_->Fields(1).AsString());
        CerrarConsulta(q_);
        return filas;
    }

    bool Borrar(const std::string& id) {
        LimpiarSQL(q_);
        q_->SQL.Add("DELETE FROM FICHEROS WHERE _id=:id");
        q_->ParamByName("id").SetString(id);
        return EjecutarSQL(q_, "", true) != FalloSQL;
    }

    MainFormMovements& v_;
    TLiteQuery* q_;
    FicherosNuevos nuevos_;
    std::vector<std::string> viejos_;
    std::vector<std::string> avisos_;
};

}  // namespace

void MainFormMovements::ButtonMenuOpIngrGastValidarClick(QObject*) {
    try {
        std::string idRepeticion = "-1";
        bool crearAhora = false;
        if (!ValidarDatosMovimiento()) {
            Aviso("ERROR_Faltan_datos", BoxIcon::Information);
            return;
        }
        if (!MainForm) throw std::runtime_error("The main window is not made");
        platform::DisabledWhile ventana(dynamic_cast<QWidget*>(this));
        const std::string idEditado = LabelMenuGastIngrIdSel->Caption();
        RegistroMovimiento mov = RegistroDelEditor(*this);
        const RegistroRepeticion rep = RepeticionDelEditor(*this);
        const std::string nombreTecleado = EditMenuGastIngrAnadirNombre->Text();
        const bool repite = ButtonMenuGastIngrAnadirRepSi->Checked();
        // A transfer half or a copy shows no create-now box: it makes no copies.
        const bool ahora = CheckBoxGastIngrCrearRepeticiones->Checked() && !CheckBoxGastIngrCrearRepeticiones->isHidden();

        // Every row of the save, or none: the repetition, the movement, its
        // files, the copies, the counters, the history and the change mark.
        Guardado guardado(*this, LiteQuery1);
        TTransaction cambio(LiteQuery1->Connection);
        auto fallo = [&]() {
            cambio.Rollback();
            CerrarConsulta(LiteQuery1);
            ventana.Enable();
            Aviso("ERROR_GENERAL", BoxIcon::Error);
        };

        std::string id = idEditado;
        if (idEditado.empty()) {
            if (repite) {
                if (ahora) {
                    crearAhora = true;
                } else {
                    idRepeticion = GuardarRepeticion("", LiteQuery1, rep, IdCuentaActual);
                    if (idRepeticion.empty()) return fallo();
                }
            }
            mov[kMovRepeticion] = idRepeticion;
            id = GuardarMovimiento("", LiteQuery1, mov, IdCuentaActual);
            if (id.size() < 5) return fallo();
            if (!guardado.AsignarAdjuntosTemporales(id)) return fallo();
            if (!nombreTecleado.empty()) {
                RegistroCampoAuxiliar aux{};
                aux[kAuxTipo] = "MOVIMENTS";
                aux[kAuxValor] = nombreTecleado;
                aux[kAuxCategoria] = mov[kMovCategoria];
                GuardarCampoAuxiliar(LiteQuery1, IdCuentaActual, aux, Now());
            }
        } else {
            // The repetition the stored movement names; a movement gone
            // meanwhile is not written again.
            LimpiarSQL(LiteQuery1);
            LiteQuery1->SQL.Add("SELECT mov_id_repeticion FROM MOVIMENTS WHERE _id=" + TextoSQL(idEditado));
            if (AbrirConsulta(LiteQuery1, 666, true) == FalloSQL || LiteQuery1->Eof()) return fallo();
            const std::string guardada = LiteQuery1->Fields(0).AsString();
            CerrarConsulta(LiteQuery1);
            const bool tenia = EsIdReal(guardada);
            if (tenia) idRepeticion = guardada;
            if (!repite) {
                if (tenia && !EliminarRepeticion(LiteQuery1, guardada, IdCuentaActual)) return fallo();
                idRepeticion = "-1";
            } else if (!tenia) {
                if (ahora) {
                    crearAhora = true;
                } else {
                    idRepeticion = GuardarRepeticion("", LiteQuery1, rep, IdCuentaActual);
                    if (idRepeticion.empty()) return fallo();
                }
            } else if (ahora) {
                if (!EliminarRepeticion(LiteQuery1, guardada, IdCuentaActual)) return fallo();
                idRepeticion = "-1";
                crearAhora = true;
            } else if (GuardarRepeticion(guardada, LiteQuery1, rep, IdCuentaActual).empty()) {
                return fallo();
            }
            mov[kMovRepeticion] = idRepeticion;
            if (GuardarMovimiento(idEditado, LiteQuery1, mov, IdCuentaActual).empty()) return fallo();
        }

        if (MovTieneFoto && FotoCambiada) {
            if (!guardado.GuardarFoto(id)) return fallo();
        } else if (!MovTieneFoto && !guardado.QuitarFotos(id)) {
            return fallo();
        }
        if (!guardado.QuitarEsperando()) return fallo();
        if (crearAhora && !CrearRepeticionesAhora(LiteQuery1, mov, id, IdCuentaActual, rep)) return fallo();
        MainForm->ActualizarContadoresCategorias(LiteQuery1, IdCuentaActual);
        if (!MarcarCopiaPendiente(LiteQuery1, IdCuentaActual)) return fallo();
        bool hecho = false;
        try {
            hecho = cambio.Commit();
        } catch (const EDatabaseError& e) {
            GuardarError("41", e.what(), LiteQueryErrores, VersionTexto());
        }
        if (!hecho) return fallo();
        guardado.Terminar();
        VaciarCarpetaTemporal("MOVIMENTS");

        if (!mov[kMovCategoria].empty() &&
            MainForm->ComprobarAvisoPresupuesto(LiteQuery1, mov[kMovCategoria], IdCuentaActual)) {
            FechaPresupuestos = Today();
            MainForm->ButtonPresupuestos->Click();
            CerrarConsulta(LiteQuery1);
            ventana.Enable();
            Dialogs().ShowMessage(Traducir("PRESUPUESTOS_ha_sobrepasado_uno"), "", BoxIcon::Warning, BoxButtons::Ok);
        } else {
            ButtonMenuOpIngrGastAtras->Click();
        }
        CerrarConsulta(LiteQuery1);
    } catch (const std::exception& e) {
        GuardarError("41", e.what(), LiteQueryErrores, VersionTexto());
        CerrarConsulta(LiteQuery1);
    }
}

void MainFormMovements::ButtonMenuOpIngrGastAtrasClick(QObject*) {
    try {
        if (OrigenMovimiento == "BUSQUEDA") {
            // The results page, searched again with the filters it has.
            if (!MainForm || !MainForm->PaginaBusqueda || !MainForm->PagerBusqueda)
                throw std::runtime_error("The search page is not made");
            PagerMenu->SetActivePage(MainForm->PaginaBusqueda);
            TPager* pager = MainForm->PagerBusqueda;
            for (int i = 0; i < pager->PageCount(); ++i)
                if (pager->Page(i)->objectName() == "PaginaBusquedaResultados") pager->SetActivePage(pager->Page(i));
            if (auto* buscar = MainForm->findChild<TButton*>("ButtonBuscarRealizarBusqueda")) buscar->Click();
        } else {
            PagerMenuGastosIngresos->SetActivePage(PaginaMenuGastIngrResumen);
            CargarResumenMovimientos(LiteQuery1, GridMenuGastIngrResumen, DTOpGastIngrResumenFechaIni->Date(),
                                     DTOpGastIngrResumenFechaFin->Date(), IdCuentaActual);
            VaciarCarpetaTemporal("MOVIMENTS");
        }
        CerrarConsulta(LiteQuery1);
    } catch (const std::exception& e) {
        GuardarError("185", e.what(), LiteQueryErrores, VersionTexto());
    }
}

// The movement editor: a new movement prepared, a stored one loaded, and the
// reactions of its controls (category, repetition, key filters, calculator).
#include <exception>
#include <stdexcept>

#include "core/StorageFull.h"
#include "core/ErrorLog.h"
#include "core/FileHelpers.h"
#include "core/Language.h"
#include "core/QueryHelpers.h"
#include "movements/Formcalculadora.h"
#include "movements/MainFormMovements.h"
#include "platform/os/Clock.h"
#include "platform/os/Files.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/Pager.h"
#include "platform/ui/StringGrid.h"

using namespace platform;

namespace {

// Hidden column of the movement list holding the row's movement id.
constexpr int kColIdMovimiento = 25;

// The loading flag stays set for the length of a load, however it ends.
class Carga {
public:
    // Keeps a reference to the caller's flag, so the flag must outlive this object. The destructor
    // clears it without looking at its earlier value, so a second Carga on the same flag inside
    // the first would end the protection too early.
    explicit Carga(bool& bandera) : bandera_(bandera) { bandera_ = true; }
    ~Carga() { bandera_ = false; }
    // A copy would clear the flag when it died, while the load it was copied from was still
    // running.
    Carga(const Carga&) = delete;
    Carga& operator=(const Carga&) = delete;

private:
    bool& bandera_;
};

// A failure a handler has no handling of its own for is shown, as the
// application shows any unexpected failure.
void MostrarFallo(const std::exception& e) { Dialogs().ShowMessage(e.what(), "", BoxIcon::Error, BoxButtons::Ok); }

// The next repetition day from the editor's day, count and interval.
void ProponerProximaRepeticion(MainFormMovements& v) {
    // The interval goes in as the combo's index, so this relies on the item order
    // PrepararFormMovimiento gives it: 0 day, 1 week, 2 month, 3 year.
    v.CalcularProximaRepeticion(v.DTMenuGastIngrRepSeRepiteProximaRep, v.EditMenuGastIngrRepSeRepite->Text(),
                                v.DTMenuIngrGastFecha->Date(), v.CBMenuGastIngrRepSeRepiteIntervalo->ItemIndex());
}

// A missing list and an unlisted id both give -1. CargarMovimiento hands that straight to
// SetItemIndex to leave nothing chosen, while PrepararFormMovimiento turns it into the first
// entry.
int Posicion(const TStringList* ids, const std::string& id) { return ids ? ids->IndexOf(id) : -1; }

// The columns of the movement a load shows, read before the query is reused.
struct MovimientoLeido {
    // The amount is kept twice: cantidad is the text for the edit box, importe the number
    // remembered in CantidadMovCargado.
    std::string nombre, cantidad, categoria, formaPago, notas, repeticion, enlace, otraCuenta;
    std::string kilometros, volumen, coste;
    double importe = 0;
    TDateTime fecha = 0;
    int tipo = 0;
    bool tieneFoto = false;
};

// The query must be open and standing on a row; the caller tests Eof first. Each column is copied
// out because the same query is then reused for the photo, the other account and the repetition.
MovimientoLeido LeerMovimiento(const TLiteQuery* q) {
    MovimientoLeido m;
    m.nombre = q->FieldByName("mov_nombre").AsString();
    m.cantidad = q->FieldByName("mov_cantidad").AsString();
    m.importe = q->FieldByName("mov_cantidad").AsFloat();
    // Drops the time of day, as a stored moment may carry one: a movement of 23:59:59 shows as its
    // plain day.
    m.fecha = DateOf(q->FieldByName("mov_fecha").AsDateTime());
    m.categoria = q->FieldByName("mov_categoria").AsString();
    m.tipo = q->FieldByName("mov_tipo_mov").AsInteger();
    m.formaPago = q->FieldByName("mov_id_forma_pago").AsString();
    m.notas = q->FieldByName("mov_notas").AsString();
    m.repeticion = q->FieldByName("mov_id_repeticion").AsString();
    m.tieneFoto = q->FieldByName("mov_tiene_foto_perso").AsInteger() == 1;
    m.enlace = q->FieldByName("mov_enlazado_con").AsString();
    m.otraCuenta = q->FieldByName("mov_trans_cuenta_ori_dest").AsString();
    m.kilometros = q->FieldByName("mov_gasofa_mileage").AsString();
    m.volumen = q->FieldByName("mov_gasofa_volum").AsString();
    m.coste = q->FieldByName("mov_gasofa_coste_litro").AsString();
    return m;
}

}  // namespace

// The order matters: PrepararFormMovimiento leaves the next repetition at tomorrow, and the last
// call replaces that date. Its "1" and 2 match the count and the month interval the preparation
// has just put in the controls, so 10 March proposes 10 April.
void MainFormMovements::ButtonMenuGastIngrAnadirClick(QObject*) {
    try {
        PagerMenuGastosIngresos->SetActivePage(PaginaMenuGastIngrAnadir);
        OrigenMovimiento = "GASTOS";
        PrepararFormMovimiento();
        // The same day one month later.
        CalcularProximaRepeticion(DTMenuGastIngrRepSeRepiteProximaRep, "1", DTMenuIngrGastFecha->Date(), 2);
    } catch (const std::exception& e) {
        MostrarFallo(e);
    }
}

// The editor is prepared before the load because CargarMovimiento looks ids up in the lists filled
// there and does not bring back every control an earlier load hid. The page changes after a
// successful load, so on failure the user stays on the list.
void MainFormMovements::ButtonMenuGastIngrEditarClick(QObject*) {
    try {
        if (!GridMenuGastIngrResumen) return;
        // Balance, title and fuel rows carry no id.
        const std::string id = GridMenuGastIngrResumen->Cell(kColIdMovimiento, GridMenuGastIngrResumen->Row());
        if (id.empty()) return;
        OrigenMovimiento = "GASTOS";
        PrepararFormMovimiento();
        // False means either that the row is gone or that the load failed. The failure has already
        // been logged inside, so the user just gets the message here.
        if (CargarMovimiento(LiteQuery1, id))
            PagerMenuGastosIngresos->SetActivePage(PaginaMenuGastIngrAnadir);
        else
            Dialogs().ShowMessage(TextoFallo(), "", BoxIcon::Error, BoxButtons::Ok);
    } catch (const std::exception& e) {
        GuardarError("180", e.what(), LiteQueryErrores, VersionTexto());
        Dialogs().ShowMessage(TextoFallo(), "", BoxIcon::Error, BoxButtons::Ok);
    }
}

// Brings the editor to the state of a new movement, undoing whatever the last load left. It must
// run while CargandoMovimiento is false, otherwise the category reactions it calls return at once.
// LiteQuery1 is used several times on the way, so the caller must not be reading from it.
void MainFormMovements::PrepararFormMovimiento() {
    RutaFotoMov.clear();
    CantidadMovCargado = 0;
    ButtonOpGastrIngrAnadirEliminar->hide();
    // An empty id marks a movement that is not stored yet; the delete button's handler returns
    // when it finds it empty.
    LabelMenuGastIngrIdSel->SetCaption("");

    // Photos and attachments chosen for a new movement that was never saved.
    EliminarFicheros(LiteQuery1, IdCuentaActual, "20", "-1", "");
    EliminarFicheros(LiteQuery1, IdCuentaActual, "1", "-1", "");

    EditIngrGastCantidad->SetText("");
    EditMenuGastIngrAnadirNombre->SetText("");
    EditMenuGastIngrAnadirNotas->SetText("");
    EditMenuGastIngrRepSeRepite->SetText("1");
    DTMenuIngrGastFecha->SetDate(Today());

    // The position of each item is the value stored as rep_periodo, which CargarMovimiento puts
    // back as the index. Reordering the items would change the meaning of repetitions already
    // stored.
    CBMenuGastIngrRepSeRepiteIntervalo->SetItems(
        {Traducir("FECHA_Dia"), Traducir("FECHA_Semana"), Traducir("FECHA_Mes"), Traducir("FECHA_Ano")});
    CBMenuGastIngrRepSeRepiteIntervalo->SetItemIndex(2);

    // Dates count in days, so adding 1 gives tomorrow.
    DTMenuGastIngrRepSeRepiteProximaRep->SetDate(Today() + 1);
    DTPicketGastIngrFechaLimite->SetDate(IncMonth(Today(), 2));

    // The same controls serve transfers: CargarMovimiento hides the payment method and the
    // category for a transfer half and shows a label instead. Without this reset the next ordinary
    // movement would open without them.
    CBMenuGastIngrAnadirFormaPago->show();
    Label8->show();
    CBMenuGastIngrAnadirCategoria->show();
    LabelOpMovGastIngrTransferencia->hide();
    Label119->hide();
    DTPicketGastIngrFechaLimite->hide();
    CheckBoxGastIngrCrearRepeticiones->show();
    CheckBoxGastIngrCrearRepeticiones->SetChecked(false);

    // Fills the combo and IdsCategoriasMov side by side: the entry at index n has its id at index
    // n of the list, which is how the change handler finds the category.
    CargarSelectorCategorias("CATEGORIES", CBMenuGastIngrAnadirCategoria, IdsCategoriasMov, IdCuentaActual,
                             LiteQuery1, true);
    CBMenuGastIngrAnadirCategoria->SetItemIndex(0);
    CBMenuGastIngrAnadirCategoriaChange(CBMenuGastIngrAnadirCategoria);

    VaciarCarpetaTemporal("MOVIMENTS");
    // A new movement's photo folder is the temporary one, emptied just above; loading a stored
    // movement switches to DirAdjuntos.
    CarpetaFotoActual = DirAdjuntosTemp;
    ForceDirectories(DirAdjuntos);
    ForceDirectories(DirAdjuntosTemp);

    MostrarFotoVaciaMovimiento();
    MovTieneFoto = false;
    FotoCambiada = false;
    EnlaceMovCargado.clear();
    MostrarBotonesFoto("MOVIMENTS", false);

    LlenarTiposMovimiento(CBMenuGastIngrAnadirTipo);

    // The account's default payment method, or the first one.
    CargarSelectorCategorias("FORMA_DE_PAGO", CBMenuGastIngrAnadirFormaPago, IdsFormasPagoMov, IdCuentaActual,
                             LiteQuery1, true);
    // Stays -1 when there is no default, when the read fails or when the default's id is not
    // listed; each case ends at entry 0. A default found third in the list gives index 2. A failed
    // read is not raised, as the editor can be used without it.
    int formaPago = -1;
    LimpiarSQL(LiteQuery1);
    LiteQuery1->SQL.Add("SELECT _id FROM FORMA_DE_PAGO WHERE fp_defecto=1 AND id_cuenta=" + TextoSQL(IdCuentaActual));
    if (AbrirConsulta(LiteQuery1, 666, true) != FalloSQL && !LiteQuery1->Eof())
        formaPago = Posicion(IdsFormasPagoMov, LiteQuery1->Fields(0).AsString());
    CerrarConsulta(LiteQuery1);
    CBMenuGastIngrAnadirFormaPago->SetItemIndex(formaPago >= 0 ? formaPago : 0);

    ButtonMenuGastIngrAnadirRepNo->SetChecked(true);
    // Called directly so that the repetition box matches the choice without depending on
    // SetChecked to raise a click.
    ButtonMenuGastIngrAnadirRepNoClick(ButtonMenuGastIngrAnadirRepNo);

    CargarAdjuntos(LiteQuery1, GridOpGastIngrAdjuntos, "");

    // The type picker is filled now, so it follows the first category.
    CBMenuGastIngrAnadirCategoriaChange(CBMenuGastIngrAnadirCategoria);

    EditIngrGastKilometres->SetText("");
    EditIngrGastVolumen->SetText("");
    EditIngrGastCoste->SetText("");
}

// Fills an editor already reset by PrepararFormMovimiento and returns false if the row is missing
// or a step fails. A failure halfway leaves the controls partly filled, so the caller must not
// show the page. One query serves each read in turn, which is why results are copied and the query
// closed before the next.
bool MainFormMovements::CargarMovimiento(TLiteQuery* query, const std::string& idMovimiento) {
    // While this is set, the category and interval handlers ignore the changes made to their
    // controls by the load.
    Carga carga(CargandoMovimiento);
    try {
        LimpiarSQL(query);
        query->SQL.Add(
            "SELECT mov_nombre,mov_cantidad,mov_fecha,mov_categoria,mov_tipo_mov,mov_id_forma_pago,mov_notas,"
            "mov_id_repeticion,mov_tiene_foto_perso,mov_enlazado_con,mov_trans_cuenta_ori_dest,mov_gasofa_mileage,"
            "mov_gasofa_volum,mov_gasofa_coste_litro");
        query->SQL.Add(" FROM MOVIMENTS WHERE _id=" + TextoSQL(idMovimiento));
        if (AbrirConsulta(query, 666, true) == FalloSQL) throw std::runtime_error("The movement could not be read");
        // A missing row ends the load before any control has been touched, and without a log
        // entry.
        if (query->Eof()) {
            CerrarConsulta(query);
            return false;
        }
        const MovimientoLeido m = LeerMovimiento(query);
        CerrarConsulta(query);

        ButtonOpGastrIngrAnadirEliminar->show();
        CarpetaFotoActual = DirAdjuntos;
        ForceDirectories(DirAdjuntos);
        // From here on the delete button acts on this movement.
        LabelMenuGastIngrIdSel->SetCaption(idMovimiento);
        EditMenuGastIngrAnadirNombre->SetText(m.nombre);
        EditIngrGastCantidad->SetText(m.cantidad);
        CantidadMovCargado = m.importe;
        DTMenuIngrGastFecha->SetDate(m.fecha);
        // This stored type stands for a transfer half or an unlisted category. Otherwise the
        // category handler called below replaces it with the category's own type.
        CBMenuGastIngrAnadirTipo->SetItemIndex(m.tipo);
        EditMenuGastIngrAnadirNotas->SetText(m.notas);
        EnlaceMovCargado = m.enlace;
        // A transfer half or a create-now copy makes no copies of its own.
        if (!m.enlace.empty() && m.enlace != "-1") CheckBoxGastIngrCrearRepeticiones->hide();
        EditIngrGastKilometres->SetText(m.kilometros);
        EditIngrGastVolumen->SetText(m.volumen);
        EditIngrGastCoste->SetText(m.coste);

        // The photo, when its row and its file are still there.
        MovTieneFoto = false;
        if (m.tieneFoto) {
            LimpiarSQL(query);
            query->SQL.Add("SELECT _id,file_extension FROM FICHEROS WHERE file_tipo=20 AND file_id_item=" +
                           TextoSQL(idMovimiento));
            if (AbrirConsulta(query, 666, true) == FalloSQL) throw std::runtime_error("The photo row could not be read");
            std::string ruta;
            // No row leaves ruta empty without a log entry; a row that yields no usable path is
            // logged. Both end in the message that the image was not found, as does a path whose
            // file is missing.
            if (!query->Eof()) {
                const std::string id = query->Fields(0).AsString(), extension = query->Fields(1).AsString();
                ruta = RutaFicheroFila(CarpetaFotoActual, id, extension);
                if (ruta.empty())
                    GuardarError("52", "The photo row " + id + " names no file that may be opened", LiteQueryErrores,
                                 VersionTexto());
            }
            CerrarConsulta(query);
            if (!ruta.empty() && FileExists(ruta)) {
                RutaFotoMov = ruta;
                MovTieneFoto = true;
                ForceDirectories(DirAdjuntosTemp);
                // A picture that cannot be drawn is logged, but the movement still counts as
                // having a photo and gets the photo buttons.
                if (!MostrarFotoMovimiento(ruta))
                    GuardarError("189", "The picture " + ruta + " could not be read", LiteQueryErrores, VersionTexto());
                MostrarBotonesFoto("MOVIMENTS", true);
            } else {
                // The load goes on after this message, with MovTieneFoto still false.
                Dialogs().ShowMessage(Traducir("ERROR_imagen_no_encontrada"), "", BoxIcon::Information,
                                      BoxButtons::Ok);
                MostrarFotoVaciaMovimiento();
            }
        } else {
            MostrarFotoVaciaMovimiento();
        }

        // Transfers carry a category id built from a fixed prefix and the account: for account 3
        // it is "666777888-3". It is compared with the current account's id.
        if (m.categoria == "666777888-" + IdCuentaActual) {
            // A transfer half: the label names the other account.
            LimpiarSQL(query);
            query->SQL.Add("SELECT nombre FROM COMPTES WHERE _id=" + TextoSQL(m.otraCuenta));
            if (AbrirConsulta(query, 666, true) == FalloSQL) throw std::runtime_error("COMPTES could not be read");
            // If the other account no longer exists the name is empty and the label shows just the
            // direction.
            const std::string otra = query->Eof() ? "" : query->Fields(0).AsString();
            CerrarConsulta(query);
            CBMenuGastIngrAnadirFormaPago->hide();
            Label8->hide();
            CBMenuGastIngrAnadirCategoria->hide();
            LabelOpMovGastIngrTransferencia->show();
            LabelOpMovGastIngrTransferencia->SetCaption(
                Traducir(m.tipo == 1 ? "MOVIMENTS_Trans_hacia" : "MOVIMENTS_Trans_de") + " " + otra);
        } else {
            // A category no longer listed leaves none chosen and the stored type.
            CBMenuGastIngrAnadirCategoria->SetItemIndex(Posicion(IdsCategoriasMov, m.categoria));
            // The handler returns at once while the flag is set, so it is lifted for this one
            // call, which has to choose the extra page and the type. It goes back up afterwards
            // because the interval combo is still to be set. The handler uses LiteQuery1, which
            // may be this same query, so the query must be closed by now.
            CargandoMovimiento = false;
            CBMenuGastIngrAnadirCategoriaChange(CBMenuGastIngrAnadirCategoria);
            CargandoMovimiento = true;
            CBMenuGastIngrAnadirFormaPago->SetItemIndex(Posicion(IdsFormasPagoMov, m.formaPago));
        }

        // An empty id and "-1" both mean no repetition, as in the deletion code.
        if (m.repeticion.empty() || m.repeticion == "-1") {
            ButtonMenuGastIngrAnadirRepNo->SetChecked(true);
        } else {
            ButtonMenuGastIngrAnadirRepSi->SetChecked(true);
            LimpiarSQL(query);
            query->SQL.Add("SELECT rep_valor,rep_periodo,rep_proxima_rep FROM REPETICIONES WHERE _id=" +
                           TextoSQL(m.repeticion));
            if (AbrirConsulta(query, 666, true) == FalloSQL) throw std::runtime_error("The repetition could not be read");
            // The movement names a repetition whose row is gone, so it is shown as not repeating.
            if (query->Eof()) {
                ButtonMenuGastIngrAnadirRepNo->SetChecked(true);
            } else {
                const std::string valor = query->Fields(0).AsString();
                const int periodo = query->Fields(1).AsInteger();
                const TDateTime proxima = DateOf(query->Fields(2).AsDateTime());
                EditMenuGastIngrRepSeRepite->SetText(valor);
                CBMenuGastIngrRepSeRepiteIntervalo->SetItemIndex(periodo);
                // Set after the count and the interval, so the stored day is the one that remains.
                DTMenuGastIngrRepSeRepiteProximaRep->SetDate(proxima);
            }
            CerrarConsulta(query);
        }

        // One handler serves whichever choice was made above, since it looks at the Yes button's
        // state and not at the sender.
        ButtonMenuGastIngrAnadirRepNoClick(ButtonMenuGastIngrAnadirRepNo);
        if (GridMenuGastIngrResumen) GridMenuGastIngrResumenClick(GridMenuGastIngrResumen);
        CargarAdjuntos(query, GridOpGastIngrAdjuntos, idMovimiento);
        return true;
    } catch (const std::exception& e) {
        GuardarError("52", e.what(), LiteQueryErrores, VersionTexto());
        return false;
    }
}

// Lets the chosen category decide the extra page and the movement type. It runs on LiteQuery1, so
// code calling it must have finished reading from that query.
void MainFormMovements::CBMenuGastIngrAnadirCategoriaChange(QObject*) {
    try {
        const int item = CBMenuGastIngrAnadirCategoria->ItemIndex();
        // Nothing chosen, a load in progress, a list not filled yet or an index past its end all
        // leave the editor as it is. The last test also covers an account with no categories,
        // where index 0 has no id.
        if (item < 0 || CargandoMovimiento || !IdsCategoriasMov || item >= IdsCategoriasMov->Count()) return;
        LimpiarSQL(LiteQuery1);
        LiteQuery1->SQL.Add("SELECT tipo_categoria,cat_tipo_datos FROM CATEGORIES WHERE _id=" +
                            TextoSQL((*IdsCategoriasMov)[item]));
        if (AbrirConsulta(LiteQuery1, 666, true) == FalloSQL) throw std::runtime_error("The category could not be read");
        if (!LiteQuery1->Eof()) {
            std::string datos = LiteQuery1->FieldByName("cat_tipo_datos").AsString();
            // An empty data kind counts as "0", an ordinary category. A value other than "0" or
            // "1" leaves the pages untouched but still sets the type below.
            if (datos.empty()) datos = "0";
            if (datos == "0") {
                PaginaGastIngrAnadirDatosGasofa->SetTabVisible(false);
                PaginaGastIngrAnadirRepeticion->SetTabVisible(true);
                PagerGastIngrOtrosExtras->SetActivePage(PaginaGastIngrAnadirRepeticion);
            } else if (datos == "1") {
                // A vehicle: its fuel figures come first.
                PaginaGastIngrAnadirDatosGasofa->SetTabVisible(true);
                PagerGastIngrOtrosExtras->SetActivePage(PaginaGastIngrAnadirDatosGasofa);
            }
            // The category's type is used directly as an index, so the type picker must already be
            // filled. That is why PrepararFormMovimiento calls this handler again after filling
            // it.
            CBMenuGastIngrAnadirTipo->SetItemIndex(LiteQuery1->FieldByName("tipo_categoria").AsInteger());
        }
        CerrarConsulta(LiteQuery1);
    } catch (const std::exception& e) {
        GuardarError("67", e.what(), LiteQueryErrores, VersionTexto());
    }
}

void MainFormMovements::ButtonMenuGastIngrAnadirRepNoClick(QObject*) {
    GroupBoxMenuGastIngrAnadirRepeticion->setVisible(ButtonMenuGastIngrAnadirRepSi->Checked());
}

// Needs no loading test, unlike the interval handler: a key-up comes from the keyboard, not from
// the text a load sets.
void MainFormMovements::EditMenuGastIngrRepSeRepiteKeyUp(QObject*) { ProponerProximaRepeticion(*this); }

void MainFormMovements::CBMenuGastIngrRepSeRepiteIntervaloChange(QObject*) {
    // A proposal made during a load would mix stored values with those left from the preparation.
    if (CargandoMovimiento) return;
    ProponerProximaRepeticion(*this);
}

void MainFormMovements::ButtonMenuGastIngrCalculadoraClick(QObject*) {
    try {
        // The calculator window is created elsewhere; if it is null, the throw becomes a message
        // through the catch below.
        if (!FormCalculadora) throw std::runtime_error("The calculator window is not made");
        FormCalculadora->Entrada.clear();
        FormCalculadora->ShowModal();
        // ShowModal returns once the window is closed, so the result is read after it. An empty
        // result keeps the amount already typed.
        if (!FormCalculadora->Resultado.empty()) EditIngrGastCantidad->SetText(FormCalculadora->Resultado);
    } catch (const std::exception& e) {
        MostrarFallo(e);
    }
}

// Swallows each typed character, so typing cannot alter the combo's text and the category is
// chosen from the list.
void MainFormMovements::CBMenuGastIngrAnadirCategoriaKeyPress(QObject*, char32_t& Key) { Key = 0; }

// The coupon form: a new coupon prepared, a stored one loaded with its photo,
// the expiry choice, the calculator, and the way in from the summary and back.
#include <exception>

#include "app/Principalform.h"
#include "core/StorageFull.h"
#include "core/ErrorLog.h"
#include "core/FileHelpers.h"
#include "core/Language.h"
#include "core/QueryHelpers.h"
#include "debts/CouponRecords.h"
#include "debts/MainFormDebts.h"
#include "movements/Formcalculadora.h"
#include "platform/os/Clock.h"
#include "platform/os/Files.h"
#include "platform/os/StringList.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/Pager.h"
#include "platform/ui/StringGrid.h"

using namespace platform;

// Fills the coupon form and moves between it and the coupon summary. A new coupon needs only
// PrepararFormCupon, which blanks the form; editing runs it first and then lets CargarCupon write
// the stored row over the blank values. The caption of LabelMenuCuponesAnadirIdSel holds the id
// being edited and is empty for a new coupon. The photo's state lives in CuponTieneFoto,
// FotoCuponCambiada and RutaFotoCupon, which the photo box's handlers share.
void MainFormDebts::ButtonCuponesAnadirClick(QObject*) {
    PagerOpCupones->SetActivePage(PaginaCuponesAnadir);
    PrepararFormCupon();
}

// Must run before CargarCupon, which relies on the category ids and value types set up here and
// does not itself reset everything a former coupon left behind.
void MainFormDebts::PrepararFormCupon() {
    try {
        LabelMenuCuponesAnadirIdSel->SetCaption("");
        // A new coupon has nothing to delete or mark.
        ButtonOpCuponesEliminar->setVisible(false);
        ButtonOpCuponesMarcarUsado->setVisible(false);
        EditOpCuponesFabricante->SetText("");
        MainForm->CargarSelectorCategorias("CATEGORIES", CBMenuCuponesCategoria, IdsCategoriasCupones, IdCuentaActual,
                                           LiteQuery1, true);
        EditCuponesCantidad->SetText("");
        EditCuponesValor->SetText("");
        // The order matters: CargarCupon selects 0 for a stored "MONEDA" and 1 for anything else.
        CBCuponesTipoValor->SetItems({SimboloDivisa, "%"});
        CBCuponesTipoValor->SetItemIndex(0);
        DTPickerCuponesFechaExp->SetDate(Today());
        RadioCuponesConFechaExp->SetChecked(true);
        // Called directly so that the day and the notice box are shown whether or not SetChecked
        // raises a click.
        RadioCuponesSinFechaExpClick(RadioCuponesConFechaExp);
        CheckBoxCuponesAnadirNotificar->SetChecked(true);
        EditCuponesAnadirInfoAdicional->SetText("");
        // All three are reset together. CargarCupon never touches FotoCuponCambiada, so a change
        // made on the former coupon would otherwise carry over to the next.
        CuponTieneFoto = false;
        FotoCuponCambiada = false;
        RutaFotoCupon.clear();
        MostrarFotoVaciaCupon();
        MainForm->VaciarCarpetaTemporal("CUPONES");
        MainForm->MostrarBotonesFoto("CUPONES", false);
    } catch (const std::exception& e) {
        GuardarError("122", e.what(), LiteQueryErrores, VersionTexto());
    }
}

// Returns false when the row is gone, with the form untouched, or when reading fails, which may
// leave it partly filled. A missing or unreadable photo file does not count as failure: the coupon
// still loads. The query is closed on each way out.
bool MainFormDebts::CargarCupon(TLiteQuery* query, const std::string& id) {
    try {
        LimpiarSQL(query);
        query->SQL.Add(
            "SELECT cup_fabricante,cup_categoria,cup_cantidad,cup_valor,cup_tipo_valor,cup_fecha_expiracion,cup_avisar,"
            "cup_info_adicional,cup_tiene_foto,cup_estado");
        query->SQL.Add(" FROM CUPONES WHERE _id=:id");
        query->ParamByName("id").SetString(id);
        if (AbrirConsulta(query, 666, true) == FalloSQL) throw std::runtime_error("the coupon " + id + " could not be read");
        if (query->Eof()) {
            CerrarConsulta(query);
            return false;
        }
        ButtonOpCuponesEliminar->setVisible(true);
        ButtonOpCuponesMarcarUsado->setVisible(true);
        // Set before the photo's path is built from it further down.
        MainForm->CarpetaFotoActual = DirAdjuntos;
        ForceDirectories(DirAdjuntos);
        LabelMenuCuponesAnadirIdSel->SetCaption(id);
        EditOpCuponesFabricante->SetText(query->Fields(0).AsString());
        // The id's position in the list is used as the combo's index, so the two must keep the
        // same order.
        CBMenuCuponesCategoria->SetItemIndex(IdsCategoriasCupones->IndexOf(query->Fields(1).AsString()));
        EditCuponesCantidad->SetText(query->Fields(2).AsString());
        EditCuponesValor->SetText(query->Fields(3).AsString());
        CBCuponesTipoValor->SetItemIndex(query->Fields(4).AsString() == "MONEDA" ? 0 : 1);
        // A coupon stored without expiry (or with a text that names no day)
        // shows that it has none, and keeps none when stored again.
        const auto dia = DiaExpiracion(query->Fields(5).AsString(), query->Fields(5).IsNull());
        // Without a day the picker keeps the date it had, which is today after PrepararFormCupon,
        // so that is what appears if the user then chooses an expiry.
        if (dia) {
            RadioCuponesConFechaExp->SetChecked(true);
            DTPickerCuponesFechaExp->SetDate(*dia);
        } else {
            RadioCuponesSinFechaExp->SetChecked(true);
        }
        // Needed in both cases. The handler ignores its argument and reads the radio's state, so
        // it must come after the choice above.
        RadioCuponesSinFechaExpClick(RadioCuponesSinFechaExp);
        CheckBoxCuponesAnadirNotificar->SetChecked(query->Fields(6).AsInteger() == 1);
        EditCuponesAnadirInfoAdicional->SetText(query->Fields(7).AsString());
        // The last fields are copied out before the query is closed, because the same query then
        // reads the photo's row.
        const bool tieneFoto = query->Fields(8).AsInteger() == 1;
        const bool usado = query->Fields(9).AsInteger() == 1;
        CerrarConsulta(query);

        // Tag holds the stored state and the caption offers the opposite: a used coupon has Tag 1
        // and the text for marking it as not used.
        ButtonOpCuponesMarcarUsado->Tag = usado ? 1 : 0;
        ButtonOpCuponesMarcarUsado->SetCaption(
            Traducir(usado ? "CUPONES_Marcar_como_no_usado" : "CUPONES_Marcar_como_usado"));

        // The coupon's own flag is not enough: this becomes true only once the photo's row gives a
        // path and the file exists on disk.
        CuponTieneFoto = false;
        if (tieneFoto) {
            LimpiarSQL(query);
            query->SQL.Add("SELECT _id,file_extension FROM FICHEROS WHERE file_tipo=30 AND file_id_item=:id");
            query->ParamByName("id").SetString(id);
            if (AbrirConsulta(query, 666, true) == FalloSQL) throw std::runtime_error("the photo row could not be read");
            std::string ruta;
            if (!query->Eof()) {
                const std::string idFoto = query->Fields(0).AsString();
                ruta = RutaFicheroFila(MainForm->CarpetaFotoActual, idFoto, query->Fields(1).AsString());
                // Only logged here. The empty path then takes the same way as a missing file: the
                // user is told and the empty picture is shown.
                if (ruta.empty())
                    GuardarError("52", "The photo row " + idFoto + " names no file that may be opened", LiteQueryErrores,
                                 VersionTexto());
            }
            CerrarConsulta(query);
            if (!ruta.empty() && FileExists(ruta)) {
                RutaFotoCupon = ruta;
                CuponTieneFoto = true;
                ForceDirectories(DirAdjuntosTemp);
                // The photo still counts as present when it cannot be drawn, so the photo buttons
                // are asked for; the box keeps the picture it had.
                if (!MostrarFotoCupon(ruta))
                    GuardarError("190", "The picture " + ruta + " could not be read", LiteQueryErrores, VersionTexto());
            } else {
                Dialogs().ShowMessage(Traducir("ERROR_imagen_no_encontrada"), "", BoxIcon::Information, BoxButtons::Ok);
                MostrarFotoVaciaCupon();
            }
        } else {
            MostrarFotoVaciaCupon();
        }
        // Comes after every branch above, so the buttons follow what was found on disk and not the
        // stored flag.
        MainForm->MostrarBotonesFoto("CUPONES", CuponTieneFoto);
        return true;
    } catch (const std::exception& e) {
        CerrarConsulta(query);
        GuardarError("52", e.what(), query, VersionTexto());
        return false;
    }
}

void MainFormDebts::ButtonCuponesEditarClick(QObject*) {
    try {
        TAdvStringGrid* grid = GridOpMenuCuponesResumen;
        const int fila = grid->Row();
        // Row 0 is the heading. A row without an id, like no row at all, leaves the click without
        // effect.
        const std::string id = fila >= 1 ? grid->Cell(kColCuponId, fila) : "";
        if (id.empty()) return;
        PrepararFormCupon();
        // The page changes only after a successful load, so on failure the user stays on the
        // summary and sees the message.
        if (!CargarCupon(LiteQuery1, id)) {
            Dialogs().ShowMessage(TextoFallo(), "", BoxIcon::Error, BoxButtons::Ok);
            return;
        }
        PagerOpCupones->SetActivePage(PaginaCuponesAnadir);
    } catch (const std::exception& e) {
        GuardarError("183", e.what(), LiteQueryErrores, VersionTexto());
    }
}

// The list is loaded again on the way back, with the choice about used coupons passed on. The
// temporary photo folder is emptied because the form is being left.
void MainFormDebts::ButtonOpCuponesVolverClick(QObject*) {
    PagerOpCupones->SetActivePage(PaginaOpCuponesResumen);
    CargarResumenCupones(LiteQuery1, GridOpMenuCuponesResumen, IdCuentaActual,
                         CheckBoxCuponesMostrarUtilizados->Checked());
    MainForm->VaciarCarpetaTemporal("CUPONES");
    CerrarConsulta(LiteQuery1);
}

// Serves both radio buttons. It looks only at the state of the one without expiry, never at the
// sender, so other methods may call it directly. Hidden controls keep their values.
void MainFormDebts::RadioCuponesSinFechaExpClick(QObject*) {
    const bool expira = !RadioCuponesSinFechaExp->Checked();
    DTPickerCuponesFechaExp->setVisible(expira);
    CheckBoxCuponesAnadirNotificar->setVisible(expira);
}

void MainFormDebts::ButtonCuponesCalculadoraClick(QObject*) {
    FormCalculadora->Entrada.clear();
    FormCalculadora->ShowModal();
    // An empty result leaves the value already in the form as it was.
    if (!FormCalculadora->Resultado.empty()) EditCuponesValor->SetText(FormCalculadora->Resultado);
}

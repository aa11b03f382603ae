// The payments of a debt: the DEUDA_PAGOS store, the list and the two
// labels of the debt form, the paid sum and finished state of the debt, and
// the actions of the payments page. Payments carry sync_mod 0 but mark no
// backup as due.
#include <QColor>
#include <QPalette>
#include <exception>

#include "app/Principalform.h"
#include "core/StorageFull.h"
#include "core/DateHelpers.h"
#include "core/ErrorLog.h"
#include "core/Language.h"
#include "core/Money.h"
#include "core/QueryHelpers.h"
#include "core/TextHelpers.h"
#include "debts/DebtRecords.h"
#include "debts/MainFormDebts.h"
#include "movements/StoreText.h"
#include "platform/db/FloatText.h"
#include "platform/db/Transaction.h"
#include "platform/os/Clock.h"
#include "platform/os/Locale.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Pager.h"
#include "platform/ui/StringGrid.h"
#include "platform/ui/TextProperty.h"

using namespace platform;

namespace {

// Binds a text by parameter name, so an apostrophe in a payment's name cannot end the SQL literal.
void Texto(TLiteQuery* query, const char* nombre, const std::string& valor) {
    query->ParamByName(nombre).SetString(valor);
}

// A number in the platform's general form with the user's decimal separator.
std::string TextoGeneral(double valor) { return FloatToText(valor, CurrentLocale().decimalSeparator); }

void Aviso(const std::string& texto, BoxIcon icono) { Dialogs().ShowMessage(texto, "", icono, BoxButtons::Ok); }

}  // namespace

// An empty id inserts a row, any other updates that row. The result is the id of the row, or "" on
// failure, with exceptions logged here and not passed on. It opens no transaction and leaves the
// paid sum of the debt as it was, so the caller must run ActualizarEstadoDeuda afterwards within
// the same change.
std::string MainFormDebts::GuardarPagoDeuda(const std::string& id, TLiteQuery* query, const RegistroPagoDeuda& datos,
                                            const std::string& idCuenta) {
    try {
        // The amount is checked before the query is touched. The exception thrown for a bad one is
        // caught below, so the caller just sees "".
        const std::string cantidad = CantidadPagoSQL(datos[kPagoCantidad]);
        if (cantidad.empty()) throw ENumeroNoValido("'" + datos[kPagoCantidad] + "' is not a valid amount");
        LimpiarSQL(query);
        std::string idFila = id;
        if (id.empty()) {
            idFila = NuevoId();
            query->SQL.Add(
                "INSERT INTO DEUDA_PAGOS(_id,id_cuenta,de_pag_fecha,de_pag_cantidad,id_deuda,de_pag_nombre,sync_mod) "
                "VALUES(:id,:cuenta,:fecha,:cantidad,:deuda,:nombre,0)");
            // The account and the debt are bound in this branch alone, as the update statement has
            // no such parameters.
            Texto(query, "cuenta", idCuenta);
            Texto(query, "deuda", datos[kPagoDeuda]);
        } else {
            // The account and the debt of a stored payment never change.
            query->SQL.Add(
                "UPDATE DEUDA_PAGOS SET de_pag_fecha=:fecha,de_pag_cantidad=:cantidad,de_pag_nombre=:nombre,sync_mod=0 "
                "WHERE _id=:id");
        }
        // These four parameters exist in both statements, so they are bound once after the
        // branches.
        Texto(query, "id", idFila);
        Texto(query, "fecha", datos[kPagoFecha]);
        query->ParamByName("cantidad").SetString(NumeroSQL(cantidad));
        Texto(query, "nombre", datos[kPagoNombre]);
        const bool escrito = EjecutarSQL(query, "", true) != FalloSQL;
        CerrarConsulta(query);
        return escrito ? idFila : "";
    } catch (const std::exception& e) {
        GuardarError("109", e.what(), query, VersionTexto());
        return "";
    }
}

// Rebuilds the grid from the table: headings in row 0, then one payment per row, with its id in
// column kColPagoId for the delete button. The query is reused, so it must not be in the middle of
// another read.
void MainFormDebts::MostrarPagosDeuda(TLiteQuery* query, TAdvStringGrid* grid, const std::string& idDeuda,
                                      const std::string& idCuenta) {
    try {
        // An earlier empty list may have left its message merged over the first two rows. Without
        // the split, new headings and payments would fall into that merged block.
        grid->SplitAllCells();
        grid->SetRowCount(0);
        grid->SetColCount(kColumnasPagos);
        // Two rows are enough for an empty list, whose message covers both; a filled list sets its
        // own count below.
        grid->SetRowCount(2);
        grid->SetFixedRows(1);
        const char* const titulos[kColumnasPagos] = {"GENERAL_Fecha", "GENERAL_Importe", "GENERAL_Nombre"};
        const int anchos[kColumnasPagos] = {150, 100, 200};
        for (int c = 0; c < kColumnasPagos; ++c) {
            grid->SetCell(c, 0, Traducir(titulos[c]));
            grid->SetColWidth(c, anchos[c]);
        }

        LimpiarSQL(query);
        query->SQL.Add("SELECT _id,de_pag_fecha,de_pag_cantidad,de_pag_nombre FROM DEUDA_PAGOS WHERE id_deuda=" +
                       TextoSQL(idDeuda) + " AND id_cuenta=" + TextoSQL(idCuenta));
        query->SQL.Add("ORDER BY de_pag_fecha DESC");
        if (AbrirConsulta(query, 666, true) == FalloSQL) throw std::runtime_error("the payments could not be read");
        if (query->Eof()) {
            // The message replaces the first heading and spreads over the heading row and the one
            // below. No payment id is written, so the delete button finds nothing to delete.
            grid->SetCell(0, 0, Traducir("DEUDAS_Sin_pagos_realizados"));
            grid->MergeCells(0, 0, kColumnasPagos, 2);
        } else {
            // One row more than the payments, for the headings: 3 payments need 4 rows, and the
            // loop fills rows 1 to 3.
            grid->SetRowCount(query->RecordCount() + 1);
            const int decimales = DecimalesDeuda(NumDecimales);
            for (int fila = 1; !query->Eof(); query->Next(), ++fila) {
                // A day that cannot be read shows as stored.
                std::string dia = query->Fields(1).AsString();
                // The stored text is already in dia, so the empty catch keeps it and one bad date
                // does not stop the rest of the list.
                try {
                    dia = FechaAMostrar(true, FormatoFecha, query->Fields(1).AsDateTime());
                } catch (const std::exception&) {
                }
                grid->SetCell(0, fila, dia);
                grid->SetCell(1, fila, NumeroConMiles(query->Fields(2).AsFloat(), decimales) + " " + SimboloDivisa);
                grid->SetCell(2, fila, query->Fields(3).AsString());
                // ButtonOpDeudaPagosEliminarSelClick reads the id from this cell, so it must
                // belong to the payment shown in the same row.
                grid->SetCell(kColPagoId, fila, query->Fields(0).AsString());
            }
        }
        CerrarConsulta(query);
    } catch (const std::exception& e) {
        GuardarError("110", e.what(), query, VersionTexto());
    }
}

// One statement with three subqueries returns a single row even for a debt without payments. The
// count and the sum go by the debt alone, while the list also filters by account.
void MainFormDebts::MostrarResumenPagosDeuda(TLiteQuery* query, const std::string& idDeuda, TLabel* numero,
                                             TLabel* importes) {
    try {
        const std::string id = TextoSQL(idDeuda);
        LimpiarSQL(query);
        query->SQL.Add("SELECT (SELECT COUNT(_id) FROM DEUDA_PAGOS WHERE id_deuda=" + id +
                       "),(SELECT SUM(de_pag_cantidad) FROM DEUDA_PAGOS WHERE id_deuda=" + id +
                       "),(SELECT de_cantidad FROM DEUDAS WHERE _id=" + id + ")");
        if (AbrirConsulta(query, 666, true) == FalloSQL || query->Eof())
            throw std::runtime_error("the payments of " + idDeuda + " could not be read");
        numero->SetCaption(query->Fields(0).AsString());
        // SUM over no rows is NULL in SQL, not 0, so a debt without payments needs this test to
        // show 0 as paid.
        const double pagado = query->Fields(1).IsNull() ? 0 : query->Fields(1).AsFloat();
        const double total = query->Fields(2).IsNull() ? 0 : query->Fields(2).AsFloat();
        CerrarConsulta(query);
        // Shown and compared at the account's decimals: a sum of payments
        // carries binary noise that no one paid.
        const int decimales = DecimalesDeuda(NumDecimales);
        // In binary, 0.1 + 0.2 gives 0.30000000000000004; rounded to two decimals it shows as 0.3.
        importes->SetCaption(TextoGeneral(RedondearImporte(pagado, decimales)) + " / " +
                             TextoGeneral(RedondearImporte(total, decimales)) + " " + SimboloDivisa);
        QPalette p = importes->palette();
        // The same test with the same decimals decides the stored state in ActualizarEstadoDeuda.
        // Both must change together, or a debt could show green while stored as unfinished.
        p.setColor(QPalette::WindowText, DeudaPagada(pagado, total, decimales) ? QColor(0, 128, 0) : QColor(255, 0, 0));
        importes->setPalette(p);
    } catch (const std::exception& e) {
        GuardarError("111", e.what(), query, VersionTexto());
    }
}

// Adds up the payments again instead of adjusting the old sum, so it serves both for adding and
// for deleting, and running it twice gives the same result. It must run after the payment rows
// have changed. Failure gives false, which stops the caller before its Commit.
bool MainFormDebts::ActualizarEstadoDeuda(TLiteQuery* query, const std::string& idDeuda) {
    try {
        const std::string id = TextoSQL(idDeuda);
        LimpiarSQL(query);
        query->SQL.Add("SELECT (SELECT SUM(de_pag_cantidad) FROM DEUDA_PAGOS WHERE id_deuda=" + id +
                       "),(SELECT de_cantidad FROM DEUDAS WHERE _id=" + id + ")");
        if (AbrirConsulta(query, 666, true) == FalloSQL || query->Eof())
            throw std::runtime_error("the payments of " + idDeuda + " could not be read");
        const double pagado = query->Fields(0).IsNull() ? 0 : query->Fields(0).AsFloat();
        const double total = query->Fields(1).IsNull() ? 0 : query->Fields(1).AsFloat();
        CerrarConsulta(query);
        LimpiarSQL(query);
        query->SQL.Add("UPDATE DEUDAS SET de_estado=:estado,de_cantidad_pagada=:pagado,sync_mod=0 WHERE _id=:id");
        // The state goes both ways: a finished debt returns to 0 when a deleted payment leaves the
        // sum short of the total.
        query->ParamByName("estado").SetInteger(DeudaPagada(pagado, total, DecimalesDeuda(NumDecimales)) ? 1 : 0);
        // The sum kept without the noise of its additions (six decimals is
        // finer than any amount typed).
        query->ParamByName("pagado").SetFloat(ImporteGuardado(RedondearImporte(pagado, 6)));
        Texto(query, "id", idDeuda);
        const bool escrito = EjecutarSQL(query, "", true) != FalloSQL;
        // The outcome is kept in escrito first, so closing the query does not affect what is
        // returned.
        CerrarConsulta(query);
        return escrito;
    } catch (const std::exception& e) {
        GuardarError("113", e.what(), query, VersionTexto());
        return false;
    }
}

void MainFormDebts::ButtonDeudasAnadirVerPagosClick(QObject*) {
    const std::string id = LabelMenuDeudasAnadirIdSel->Caption();
    // A debt that is not saved yet has no id, so there is no row that a payment could belong to.
    if (id.empty()) return;
    // The payments page works from its own copy of the id. Adding, paying the rest and deleting
    // read this label, so it must be set before the page is used.
    LabelDeudasAnadirPagoDeudaId->SetCaption(id);
    EditDeudasAnadirPagoCantidad->SetText("");
    EditDeudasAnadirPagoNombre->SetText("");
    DTPicketDeudaAnadirPagoFecha->SetDate(Today());
    GroupBoxDeudasAnadirPagoAnadir->setTitle(Q(UpperCase(Traducir("DEUDAS_Anadir_pago"))));
    PagerOpDeudas->SetActivePage(PaginaOpDeudasAnadirPago);
    MostrarPagosDeuda(LiteQuery1, GridOpDeudasPagosGrid, id, IdCuentaActual);
}

void MainFormDebts::ButtonDeudasInsPagoAnadirClick(QObject*) {
    // Nothing is written for an amount that is no number.
    if (SinBlancos(EditDeudasAnadirPagoCantidad->Text()).empty() ||
        CantidadPagoSQL(EditDeudasAnadirPagoCantidad->Text()).empty()) {
        Aviso(Traducir("ERROR_Faltan_datos"), BoxIcon::Information);
        return;
    }
    const std::string idDeuda = LabelDeudasAnadirPagoDeudaId->Caption();
    RegistroPagoDeuda r{};
    // Passed on as typed; GuardarPagoDeuda turns it into the stored form itself.
    r[kPagoCantidad] = EditDeudasAnadirPagoCantidad->Text();
    r[kPagoFecha] = FechaSQL("INICIAL", DTPicketDeudaAnadirPagoFecha->Date());
    r[kPagoNombre] = EditDeudasAnadirPagoNombre->Text();
    r[kPagoDeuda] = idDeuda;
    // The payment and the debt's new state are one change.
    bool hecho = false;
    {
        // The block ends the transaction before the list is read again, so after a failure the
        // grid shows what is really stored.
        TTransaction cambio(LiteQuery1->Connection);
        // The order of the chain counts. The payment must be in the table before the sum is taken,
        // and Commit is reached when both steps have succeeded.
        hecho = !GuardarPagoDeuda("", LiteQuery1, r, IdCuentaActual).empty() &&
                ActualizarEstadoDeuda(LiteQuery1, idDeuda) && cambio.Commit();
    }
    MostrarPagosDeuda(LiteQuery1, GridOpDeudasPagosGrid, idDeuda, IdCuentaActual);
    if (!hecho) {
        Aviso(TextoFallo(), BoxIcon::Error);
        return;
    }
    // Cleared after a success alone, so a failed payment keeps its amount and name for another
    // try. The date stays in both cases.
    EditDeudasAnadirPagoCantidad->SetText("");
    EditDeudasAnadirPagoNombre->SetText("");
}

// Just fills in the amount; nothing is stored until the payment is added. It relies on
// de_cantidad_pagada, which ActualizarEstadoDeuda keeps in step with the payments. If the debt has
// no row, the field keeps its text.
void MainFormDebts::ButtonOpDeudaPagosPagarTodoClick(QObject*) {
    try {
        LimpiarSQL(LiteQuery1);
        LiteQuery1->SQL.Add("SELECT de_cantidad_pagada,de_cantidad FROM DEUDAS WHERE _id=" +
                            TextoSQL(LabelDeudasAnadirPagoDeudaId->Caption()));
        if (AbrirConsulta(LiteQuery1, 666, true) == FalloSQL) throw std::runtime_error("the debt could not be read");
        // What is left, at the account's decimals: 10 - 9.99 is 0.01.
        if (!LiteQuery1->Eof())
            EditDeudasAnadirPagoCantidad->SetText(TextoGeneral(RedondearImporte(
                LiteQuery1->Fields(1).AsFloat() - LiteQuery1->Fields(0).AsFloat(), DecimalesDeuda(NumDecimales))));
        CerrarConsulta(LiteQuery1);
    } catch (const std::exception& e) {
        GuardarError("205", e.what(), LiteQueryErrores, VersionTexto());
    }
}

void MainFormDebts::ButtonOpDeudaPagosEliminarSelClick(QObject*) {
    try {
        TAdvStringGrid* grid = GridOpDeudasPagosGrid;
        const int fila = grid->Row();
        const std::string id = grid->Cell(kColPagoId, fila);
        // Row 0 holds the headings, and an empty list has no id in its cells. Both cases end here
        // without a question.
        if (fila < 1 || id.empty() || grid->Cell(0, fila).empty()) return;
        if (Dialogs().ShowMessage(Traducir("DEUDAS_Seguro_eliminar_pago"), "", BoxIcon::Warning,
                                  BoxButtons::YesNo) != BoxAnswer::Yes)
            return;
        // Taken from the page's label, because the grid keeps the payment's id but not the debt's.
        const std::string idDeuda = LabelDeudasAnadirPagoDeudaId->Caption();
        // The payment, its queue entry and the debt's new state go together.
        bool hecho = false;
        {
            TTransaction cambio(LiteQuery1->Connection);
            LimpiarSQL(LiteQuery1);
            LiteQuery1->SQL.Add("DELETE FROM DEUDA_PAGOS WHERE _id=" + TextoSQL(id));
            // A failed step ends the chain before Commit. The state comes after the delete so that
            // the sum no longer holds the payment: with 60 and 40 paid of 100, deleting the 40
            // leaves 60 and sets the state from 1 back to 0.
            hecho = EjecutarSQL(LiteQuery1, "", true) != FalloSQL &&
                    AnotarASubir(LiteQuery1, "DEUDA_PAGOS", id, "ELIMINAR", IdCuentaActual) != "-1" &&
                    ActualizarEstadoDeuda(LiteQuery1, idDeuda) && cambio.Commit();
        }
        // The list is read again whether or not the deletion worked, and before the error is
        // shown, so the user sees the stored rows behind the message.
        MostrarPagosDeuda(LiteQuery1, grid, idDeuda, IdCuentaActual);
        CerrarConsulta(LiteQuery1);
        if (!hecho) Aviso(TextoFallo(), BoxIcon::Error);
    } catch (const std::exception& e) {
        GuardarError("112", e.what(), LiteQuery1, VersionTexto());
    }
}

// Payments may have been added or deleted meanwhile, so the labels of the debt form and the debt
// list are both read again from the tables. The list keeps the user's choice about finished debts
// by passing on the checkbox.
void MainFormDebts::ButtonOpDeudasAnadirPagoAtrasClick(QObject*) {
    PagerOpDeudas->SetActivePage(PaginaOpDeudasAnadirDeuda);
    MostrarResumenPagosDeuda(LiteQuery1, LabelMenuDeudasAnadirIdSel->Caption(), LabelDeudasEditarNPagos,
                             LabelDeudasEditarPorPagar);
    CargarResumenDeudas(LiteQuery1, GridOpMenuDeudasResumen, IdCuentaActual, CheckBoxOpDeudasMostrarFin->Checked());
}

void MainFormDebts::GridOpDeudasPagosGridGetAlignment(QObject*, int, int ACol, Qt::Alignment& HAlign,
                                                      Qt::Alignment& VAlign) {
    // Amounts go right so that their digits line up, names go left, and the remaining column, the
    // date, is centred. The row is ignored, so a heading is aligned like its column.
    HAlign = ACol == 1 ? Qt::AlignRight : ACol == 2 ? Qt::AlignLeft : Qt::AlignHCenter;
    VAlign = Qt::AlignVCenter;
}

// Saving the debt form with its repetition, and deleting a debt with its
// payments and repetition. Each is one change: all of it or nothing.
#include <QWidget>
#include <exception>
#include <vector>

#include "app/Principalform.h"
#include "platform/ui/DisabledWhile.h"
#include "core/StorageFull.h"
#include "core/ErrorLog.h"
#include "core/Language.h"
#include "core/QueryHelpers.h"
#include "debts/DebtRecords.h"
#include "debts/FormDeletion.h"
#include "debts/MainFormDebts.h"
#include "movements/StoreText.h"
#include "platform/db/Transaction.h"
#include "platform/os/StringList.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ImageList.h"

using namespace platform;

namespace {

// A repetition count: a whole number of at least 1 (at most 9 digits).
bool EsCuentaRepeticion(const std::string& texto) {
    // Blanks are removed first, so " 12 " counts as "12".
    std::string t = SinBlancos(texto);
    // Digits alone pass, which refuses signs and separators: "-1" and "1.5" both fail here.
    if (t.empty() || t.find_first_not_of("0123456789") != std::string::npos) return false;
    // Leading zeros go so that the length counts real digits: "0012" becomes "12". For "000" no
    // other digit is found, the whole text is erased, and the count is refused as zero.
    t.erase(0, t.find_first_not_of('0'));
    // Nine digits give at most 999999999, which fits a 32-bit integer; ten digits might not.
    return !t.empty() && t.size() <= 9;
}

// A debt without repetition is saved with "-1"; an empty column is read the same way.
bool SinRepeticion(const std::string& id) { return SinBlancos(id).empty() || id == "-1"; }

// The one text column of the first row of a statement; "" without rows.
std::string LeerTexto(TLiteQuery* query, const std::string& sql) {
    LimpiarSQL(query);
    query->SQL.Add(sql);
    // Throws instead of returning "", because callers take an empty text for a debt without
    // repetition and a failed read must not look like one.
    if (AbrirConsulta(query, 666, true) == FalloSQL) throw std::runtime_error("could not read: " + sql);
    // The value is copied out before the query is closed, since the same query runs the next
    // statement.
    const std::string valor = query->Eof() ? "" : query->Fields(0).AsString();
    CerrarConsulta(query);
    return valor;
}

}  // namespace

// Slot order is count, interval index, next date and a fixed "1". The count goes in without a
// check, so ValidarDatosDeuda must have run first. Saving calls this for a non-repeating debt too
// and then leaves the result unused.
RegistroRepeticion MainFormDebts::RepeticionDelFormulario() const {
    RegistroRepeticion r{};
    r[0] = SinBlancos(EditMenuDeudasRepSeRepite->Text());
    r[1] = std::to_string(CBMenuDeudasSeRepiteIntervalo->ItemIndex());
    r[2] = FechaSQL("INICIAL", DTMenuDeudasSeRepiteProximaRep->Date());
    r[3] = "1";
    return r;
}

// Checks the record for the debt itself but reads the repetition straight from the form. An
// exception is logged and also gives false, so the caller then shows the missing data message.
bool MainFormDebts::ValidarDatosDeuda(const RegistroDeuda& datos) {
    try {
        for (int slot : {kDeudaTipo, kDeudaDeutor, kDeudaCantidad, kDeudaCategoria})
            if (SinBlancos(datos[slot]).empty()) return false;
        // An amount or a count that is no number is missing data too.
        if (CantidadDeudaSQL(datos[kDeudaCantidad]).empty()) return false;
        // The count matters only with Yes checked; text left in the hidden field does not block a
        // debt that does not repeat.
        if (ButtonMenuDeudasAnadirRepSi->Checked() && !EsCuentaRepeticion(EditMenuDeudasRepSeRepite->Text()))
            return false;
        return true;
    } catch (const std::exception& e) {
        GuardarError("87", e.what(), LiteQueryErrores, VersionTexto());
        return false;
    }
}

void MainFormDebts::ButtonOpDeudasAnadirValidarClick(QObject*) {
    platform::DisabledWhile ventana(MainForm);
    auto aviso = [&](const std::string& texto, BoxIcon icono) {
        // The main form is enabled again before the box opens, not later when ventana goes out of
        // scope.
        ventana.Enable();
        Dialogs().ShowMessage(texto, "", icono, BoxButtons::Ok);
    };
    try {
        const std::string id = SinBlancos(LabelMenuDeudasAnadirIdSel->Caption());
        RegistroDeuda d{};
        d[kDeudaTipo] = std::to_string(CBOpDeudasAnadirTipoDeuda->ItemIndex());
        d[kDeudaDeutor] = EditOpDeudasPersonaEntidad->Text();
        d[kDeudaCantidad] = ComaAPunto(EditDeudasAnadirCantidad->Text());
        d[kDeudaPrioridad] = PrioridadDeIndice(CBOpDeudasAnadirPrioridad->ItemIndex());
        d[kDeudaFecha] = FechaSQL("INICIAL", DTPickerDeudaFecha->Date());
        // Without an expiry the date and the warning stages keep their initial empty value, and
        // the notify flag alone is written. The stages are derived from the expiry date, so the
        // date slot is filled first.
        if (RadioOpDeudasAnadirConFechaExp->Checked()) {
            d[kDeudaExpiracion] = FechaSQL("INICIAL", DTPickerDeudasAnadirFechaExpiracion->Date());
            const bool avisar = CheckBoxOpDeudasAnadirEnviarNotificacion->Checked();
            d[kDeudaNotificar] = avisar ? "1" : "0";
            if (avisar) d[kDeudaNotificados] = EtapasAviso(d[kDeudaExpiracion]);
        } else {
            d[kDeudaNotificar] = "0";
        }
        d[kDeudaNotas] = EditMenuDeudasAnadirNotas->Text();
        const int categoria = CBMenuDeudasAnadirCategoria->ItemIndex();
        // An index of -1, or one beyond the list, leaves the category empty, and the validation
        // then refuses the save.
        if (categoria >= 0 && categoria < IdsCategoriasDeudas->Count()) d[kDeudaCategoria] = (*IdsCategoriasDeudas)[categoria];
        // The validation looks for empty text, so "-1" would pass as a type if it were left in.
        if (d[kDeudaTipo] == "-1") d[kDeudaTipo].clear();

        if (!ValidarDatosDeuda(d)) {
            aviso(Traducir("ERROR_Faltan_datos"), BoxIcon::Information);
            return;
        }
        const RegistroRepeticion repeticion = RepeticionDelFormulario();
        const bool repite = ButtonMenuDeudasAnadirRepSi->Checked();

        // The debt and its repetition are one change: a failure leaves neither.
        std::string guardado;
        {
            // The inner block ends the transaction before a message is shown or the page is left.
            // The result lives outside it in guardado.
            TTransaction cambio(LiteQuery1->Connection);
            bool bien = true;
            if (id.empty()) {
                d[kDeudaRepeticion] = "-1";
                if (repite) {
                    d[kDeudaRepeticion] = MainForm->GuardarRepeticion("", LiteQuery1, repeticion, IdCuentaActual);
                    bien = !d[kDeudaRepeticion].empty();
                }
            } else {
                // The current repetition is read from the row, not from the form. With "7" stored,
                // No deletes repetition 7 and writes "-1", while Yes updates 7. With "-1" stored,
                // No has nothing to delete, and Yes passes an empty id to get a new repetition.
                const std::string actual =
                    LeerTexto(LiteQuery1, "SELECT de_id_repeticion FROM DEUDAS WHERE _id=" + TextoSQL(id));
                if (!repite) {
                    if (!SinRepeticion(actual)) bien = MainForm->EliminarRepeticion(LiteQuery1, actual, IdCuentaActual);
                    d[kDeudaRepeticion] = "-1";
                } else {
                    d[kDeudaRepeticion] = MainForm->GuardarRepeticion(SinRepeticion(actual) ? "" : actual, LiteQuery1,
                                                                      repeticion, IdCuentaActual);
                    bien = !d[kDeudaRepeticion].empty();
                }
            }
            // The repetition comes first because the debt row stores its id. If it failed, the
            // debt is not written and guardado stays empty.
            if (bien) guardado = GuardarDeuda(id, LiteQuery1, d, IdCuentaActual);
            // An empty or too short id counts as a failure, and Commit is then not even tried.
            if (guardado.size() < 6 || !cambio.Commit()) guardado.clear();
        }
        if (guardado.empty()) {
            CerrarConsulta(LiteQuery1);
            aviso(TextoFallo(), BoxIcon::Error);
            return;
        }
        // Reached after a successful commit, so a refused or failed save marks no backup as
        // pending.
        MarcarCopiaPendiente(LiteQuery1, IdCuentaActual);
        ventana.Enable();
        // The window is enabled first because Qt ignores click() on a disabled button.
        ButtonOpDeudasAnadirAtras->Click();
        CerrarConsulta(LiteQuery1);
    } catch (const std::exception& e) {
        CerrarConsulta(LiteQuery1);
        GuardarError("86", e.what(), LiteQueryErrores, VersionTexto());
    }
}

// Every early return and every exception leaves before Commit, so a false result means that the
// deletion was not committed.
bool MainFormDebts::EliminarDeuda(TLiteQuery* query, const std::string& id, const std::string& idCuenta) {
    try {
        const std::string idSQL = TextoSQL(id);
        TTransaction borrado(query->Connection);
        // Read before the row is deleted, as the id could not be found afterwards.
        const std::string repeticion = LeerTexto(query, "SELECT de_id_repeticion FROM DEUDAS WHERE _id=" + idSQL);
        LimpiarSQL(query);
        query->SQL.Add("SELECT _id FROM DEUDA_PAGOS WHERE id_deuda=" + idSQL);
        if (AbrirConsulta(query, 666, true) == FalloSQL) throw std::runtime_error("the payments could not be read");
        // The ids are collected now because the queue entries are written after the payment rows
        // are gone. The query is closed before it is reused.
        std::vector<std::string> pagos;
        for (; !query->Eof(); query->Next()) pagos.push_back(query->Fields(0).AsString());
        CerrarConsulta(query);

        // Payments first, each queued under its own id, then the debt.
        LimpiarSQL(query);
        query->SQL.Add("DELETE FROM DEUDA_PAGOS WHERE id_deuda=" + idSQL);
        if (EjecutarSQL(query, "", true) == FalloSQL) return false;
        for (const std::string& pago : pagos)
            if (AnotarASubir(query, "DEUDA_PAGOS", pago, "ELIMINAR", idCuenta) == "-1") return false;
        LimpiarSQL(query);
        query->SQL.Add("DELETE FROM DEUDAS WHERE _id=" + idSQL);
        if (EjecutarSQL(query, "", true) == FalloSQL) return false;
        if (AnotarASubir(query, "DEUDAS", id, "ELIMINAR", idCuenta) == "-1") return false;

        // The repetition goes unless another open template still repeats by it.
        if (!SinRepeticion(repeticion)) {
            // Counted after the delete, so this debt is not in the number. If it was the sole open
            // user the count is "0" and the repetition goes; with one other open debt it is "1"
            // and the repetition stays.
            const std::string otras = LeerTexto(query, "SELECT COUNT(*) FROM DEUDAS WHERE de_id_repeticion=" +
                                                           TextoSQL(repeticion) + " AND de_repeticion_hecha=0");
            if (otras == "0" && !MainForm->EliminarRepeticion(query, repeticion, idCuenta)) return false;
        }
        return borrado.Commit();
    } catch (const std::exception& e) {
        GuardarError("95", e.what(), query, VersionTexto());
        return false;
    }
}

void MainFormDebts::ButtonOpDeudasAnadirEliminarClick(QObject*) {
    try {
        // The helper gets the label with the id, the key of the question, the deletion itself and
        // the Back button. The deletion is passed as a function that takes the id and reports
        // success.
        EliminarFilaDelFormulario(
            *this, LabelMenuDeudasAnadirIdSel, "DEUDAS_Eliminar_deuda",
            [this](const std::string& id) { return EliminarDeuda(LiteQuery1, id, IdCuentaActual); },
            ButtonOpDeudasAnadirAtras);
    } catch (const std::exception& e) {
        GuardarError("95", e.what(), LiteQueryErrores, VersionTexto());
    }
}

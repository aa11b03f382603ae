// The debt store: the one routine that writes DEUDAS rows, for the debt
// form, the worker's repetition job and the demonstration account; and the
// notice-stage text kept with debts and coupons.
#include "core/ErrorLog.h"
#include "core/QueryHelpers.h"
#include "debts/DebtRecords.h"
#include "debts/MainFormDebts.h"
#include "movements/StoreText.h"
#include "platform/os/Clock.h"

using platform::TLiteQuery;

namespace {

// Values are bound, never placed in the text.
void Texto(TLiteQuery* query, const char* nombre, const std::string& valor) {
    query->ParamByName(nombre).SetString(valor);
}
void Numero(TLiteQuery* query, const char* nombre, const std::string& valor) {
    // The text passes through NumeroSQL first, but is still bound as a string.
    query->ParamByName(nombre).SetString(NumeroSQL(valor));
}
// A day that may be missing: NULL when it is.
void DiaOpcional(TLiteQuery* query, const char* nombre, const std::string& valor) {
    // NULL and an empty text are different values to SQL, so a missing day is bound as NULL and
    // not as "".
    if (valor.empty()) query->ParamByName(nombre).SetNull();
    else query->ParamByName(nombre).SetString(valor);
}

}  // namespace

// Inserts a debt when the id is blank and updates that row otherwise, then returns the row's id,
// or "" when nothing could be stored. Callers have to test for the empty result, since a standard
// exception is logged here and goes no further. An update leaves the day of the debt and its
// repetition-done mark as they are; only an insert writes them.
std::string MainFormDebts::GuardarDeuda(const std::string& id, TLiteQuery* query, const RegistroDeuda& datos,
                                        const std::string& idCuenta) {
    try {
        // A copy, because the default priority is written into it and the caller's record is
        // constant.
        RegistroDeuda d = datos;
        d[kDeudaPrioridad] = d[kDeudaPrioridad].empty() ? std::string("5") : ComaAPunto(d[kDeudaPrioridad]);
        // Checked before the query is touched: an amount that is no plain decimal leaves through
        // the handler below and no statement runs.
        const std::string cantidad = CantidadDeudaSQL(d[kDeudaCantidad]);
        if (cantidad.empty()) throw ENumeroNoValido("'" + d[kDeudaCantidad] + "' is not a valid amount");

        // SQL.Add appends to the text the query already holds, so whatever an earlier use left in
        // it has to go first.
        LimpiarSQL(query);
        std::string idFila = id;
        if (SinBlancos(id).empty()) {
            // A preset id wins over a new one, which lets the caller know the row's id beforehand.
            idFila = d[kDeudaIdFijado].empty() ? NuevoId() : d[kDeudaIdFijado];
            query->SQL.Add(
                "INSERT INTO DEUDAS(_id,de_tipo,id_cuenta,de_fecha,de_deutor,de_cantidad,de_prioridad,"
                "de_fecha_expiracion,de_notas,de_categoria,de_notificar,de_notificados,de_id_repeticion,"
                "de_repeticion_hecha,sync_mod) VALUES(:id,:tipo,:cuenta,:fecha,:deutor,:cantidad,:prioridad,"
                ":expiracion,:notas,:categoria,:notificar,:notificados,:repeticion,0,0)");
            Texto(query, "id", idFila);
            Texto(query, "fecha", d[kDeudaFecha].empty() ? FechaSQL("IGUAL", platform::Now()) : d[kDeudaFecha]);
            // A debt stored without the flag raises no warnings, as the column's default.
            Numero(query, "notificar", d[kDeudaNotificar].empty() ? "0" : d[kDeudaNotificar]);
            Texto(query, "notificados", d[kDeudaNotificados]);
            Texto(query, "repeticion", d[kDeudaRepeticion]);
        } else {
            // An update writes the expiry as given: taken away, it is cleared.
            std::string sql =
                "UPDATE DEUDAS SET de_tipo=:tipo,id_cuenta=:cuenta,de_deutor=:deutor,de_cantidad=:cantidad,"
                "de_prioridad=:prioridad,de_fecha_expiracion=:expiracion,de_notas=:notas,de_categoria=:categoria";
            // In an update an empty slot means "leave the column alone", here and in the next two
            // cases. Turning the warnings off therefore takes "0", and removing a repetition takes
            // "-1", not "".
            if (!d[kDeudaNotificar].empty()) {
                sql += ",de_notificar=:notificar";
                Numero(query, "notificar", d[kDeudaNotificar]);
            }
            if (!d[kDeudaNotificados].empty()) {
                sql += ",de_notificados=:notificados";
                Texto(query, "notificados", d[kDeudaNotificados]);
            }
            if (!d[kDeudaRepeticion].empty()) {
                sql += ",de_id_repeticion=:repeticion";
                Texto(query, "repeticion", d[kDeudaRepeticion]);
            }
            // Each optional part brings its own leading comma, so any mix of them fits: with the
            // flag alone the text ends in ",de_notificar=:notificar,sync_mod=0 WHERE _id=:id".
            query->SQL.Add(sql + ",sync_mod=0 WHERE _id=:id");
            Texto(query, "id", id);
        }
        // From here on come the parameters that both statements name alike; a name changed in one
        // has to change in the other.
        Numero(query, "tipo", d[kDeudaTipo]);
        Texto(query, "cuenta", idCuenta);
        Texto(query, "deutor", d[kDeudaDeutor]);
        Numero(query, "cantidad", cantidad);
        Numero(query, "prioridad", d[kDeudaPrioridad]);
        DiaOpcional(query, "expiracion", d[kDeudaExpiracion]);
        Texto(query, "notas", d[kDeudaNotas]);
        Texto(query, "categoria", d[kDeudaCategoria]);
        // A failed statement is reported by its return value and not only by an exception, so both
        // ways have to end in "".
        if (EjecutarSQL(query, "", true) == FalloSQL) return "";
        return idFila;
    } catch (const std::exception& e) {
        GuardarError("72", e.what(), query, VersionTexto());
        return "";
    }
}

// The stages depend on the moment of the call as well as on the day. A text that names no day
// makes DiaDeTextoDeuda throw; that is logged, and the caller gets "1,1,1,1" instead of an
// exception.
std::string MainFormDebts::EtapasAviso(const std::string& fecha) {
    try {
        return EtapasAvisoEntre(DiaDeTextoDeuda(fecha), platform::Now());
    } catch (const std::exception& e) {
        GuardarError("70", e.what(), LiteQueryErrores, VersionTexto());
        return "1,1,1,1";
    }
}

// Repetitions: the REPETICIONES store, the done mark of templates, the
// proposed next due day, the row openers of the worker's repetition job, the
// create-now copies of the movement editor and its create-now box.
#include <stdexcept>

#include "core/DateHelpers.h"
#include "core/ErrorLog.h"
#include "core/QueryHelpers.h"
#include "movements/MainFormMovements.h"
#include "movements/RepetitionStep.h"
#include "movements/StoreText.h"
#include "platform/db/Transaction.h"
#include "platform/os/Clock.h"
#include "platform/ui/Controls.h"

using platform::TDateTime;
using platform::TLiteQuery;

namespace {

// A repetition count: a whole number of at least 1; 0 for any other text.
// More than nine digits is no count anyone means and would overflow the
// date arithmetic.
long CuentaRepeticion(const std::string& texto) {
    std::string t = SinBlancos(texto);
    if (t.empty()) return 0;
    for (char c : t)
        if (c < '0' || c > '9') return 0;
    t.erase(0, t.find_first_not_of('0'));
    if (t.empty() || t.size() > 9) return 0;
    return std::stol(t);
}

// The count as it is stored; refused like a number that is not one.
std::string CuentaSQL(const std::string& texto) {
    if (CuentaRepeticion(texto) < 1) throw ENumeroNoValido("'" + texto + "' is not a whole number of at least 1");
    return SinBlancos(texto);
}

// fecha moved on by n intervals: 0 days, 1 weeks, 2 calendar months, any
// other calendar years; a day the target month lacks becomes its last day.
// Throws std::out_of_range past the year 9999.
TDateTime Avanzar(TDateTime fecha, int intervalo, long n) {
    const std::out_of_range pasado("the next repetition is past the year 9999");
    if (intervalo == 0 || intervalo == 1) {
        const TDateTime r = fecha + static_cast<double>(n) * (intervalo == 1 ? 7 : 1);
        if (platform::DecodeDateTime(r).year > 9999) throw pasado;
        return r;
    }
    const long long meses = static_cast<long long>(n) * (intervalo == 2 ? 1 : 12);
    const platform::DateParts p = platform::DecodeDateTime(fecha);
    if (p.year + (p.month - 1 + meses) / 12 > 9999) throw pasado;
    return platform::IncMonth(fecha, static_cast<int>(meses));
}

// The link of a movement that has none.
bool EsSinEnlace(const std::string& id) { return SinBlancos(id).empty() || id == "-1"; }

// A database day (or moment) text as a day; throws when it names none.
TDateTime DiaDeTexto(const std::string& texto) {
    std::string partes[10];
    DividirFechaHora(texto, partes);
    for (int i = 0; i < 3; ++i)
        if (partes[i].empty() || partes[i].size() > 4 ||
            partes[i].find_first_not_of("0123456789") != std::string::npos)
            throw std::invalid_argument("'" + texto + "' is not a day");
    const int ano = std::stoi(partes[0]), mes = std::stoi(partes[1]), dia = std::stoi(partes[2]);
    if (!platform::IsValidDate(ano, mes, dia)) throw std::invalid_argument("'" + texto + "' is not a day");
    return platform::EncodeDate(ano, mes, dia);
}

}  // namespace

TDateTime AvanzarRepeticion(TDateTime fecha, int intervalo, long n) { return Avanzar(fecha, intervalo, n); }

std::string MainFormMovements::GuardarRepeticion(const std::string& id, TLiteQuery* query,
                                                 const RegistroRepeticion& datos, const std::string& idCuenta) {
    try {
        LimpiarSQL(query);
        std::string idFila = id;
        if (SinBlancos(id).empty()) {
            idFila = NuevoId();
            query->SQL.Add(
                "INSERT INTO REPETICIONES(_id,rep_valor,rep_periodo,rep_proxima_rep,rep_tipo,id_cuenta,sync_mod) "
                "VALUES(" + TextoSQL(idFila) + "," + CuentaSQL(datos[0]) + "," + NumeroSQL(datos[1]) + "," +
                TextoSQL(datos[2]) + "," + NumeroSQL(datos[3]) + "," + TextoSQL(idCuenta) + ",0)");
        } else {
            std::string sql = "UPDATE REPETICIONES SET rep_valor=" + CuentaSQL(datos[0]) +
                              ",rep_periodo=" + NumeroSQL(datos[1]) + ",rep_proxima_rep=" + TextoSQL(datos[2]);
            if (!datos[3].empty()) sql += ",rep_tipo=" + NumeroSQL(datos[3]);
            if (!idCuenta.empty()) sql += ",id_cuenta=" + TextoSQL(idCuenta);
            query->SQL.Add(sql + ",sync_mod=0 WHERE _id=" + TextoSQL(id));
        }
        if (EjecutarSQL(query, "", true) == FalloSQL) return "";
        return idFila;
    } catch (const ENumeroNoValido& e) {
        FalloNumeroSQL(query, e);
        return "";
    } catch (const std::exception& e) {
        GuardarError("43", e.what(), LiteQueryErrores, VersionTexto());
        return "";
    }
}

bool MainFormMovements::EliminarRepeticion(TLiteQuery* query, const std::string& idRepeticion,
                                           const std::string& idCuenta) {
    try {
        // The row goes with its queue entry or not at all.
        platform::TTransaction borrado(query->Connection);
        LimpiarSQL(query);
        query->SQL.Add("DELETE FROM REPETICIONES WHERE _id=" + TextoSQL(idRepeticion));
        if (EjecutarSQL(query, "", true) == FalloSQL) return false;
        AnotarASubir(query, "REPETICIONES", idRepeticion, "ELIMINAR", idCuenta);
        return borrado.Commit();
    } catch (const std::exception& e) {
        GuardarError("45", e.what(), query, VersionTexto());
        return false;
    }
}

bool MainFormMovements::MarcarRepeticionHecha(TLiteQuery* query, const std::string& tipo, const std::string& id,
                                              const std::string& valor) {
    try {
        const bool deuda = tipo == "1" || tipo == "DEUDAS";
        LimpiarSQL(query);
        query->SQL.Add(std::string(deuda ? "UPDATE DEUDAS SET de_repeticion_hecha=" : "UPDATE MOVIMENTS SET mov_repeticion_hecha=") +
                       NumeroSQL(valor) + ",sync_mod=0 WHERE _id=" + TextoSQL(id));
        return EjecutarSQL(query, "", true) != FalloSQL;
    } catch (const ENumeroNoValido& e) {
        FalloNumeroSQL(query, e);
        return false;
    } catch (const std::exception& e) {
        GuardarError("73", e.what(), query, VersionTexto());
        return false;
    }
}

void MainFormMovements::CalcularProximaRepeticion(platform::TDateTimePicker* picker, const std::string& cantidad,
                                                  TDateTime fecha, int intervalo) {
    try {
        picker->SetDate(fecha);
        const long n = cantidad.empty() ? 1 : CuentaRepeticion(cantidad);
        if (n < 1) throw std::invalid_argument("'" + cantidad + "' is not a whole number of at least 1");
        picker->SetDate(Avanzar(fecha, intervalo, n));
    } catch (const std::exception& e) {
        GuardarError("35", e.what(), LiteQueryErrores, VersionTexto());
    }
}

bool MainFormMovements::FechaPosteriorAHoy(TDateTime fecha) { return fecha > platform::Today(); }

namespace {

bool AbrirFilaPorId(TLiteQuery* query, const char* tabla, const std::string& id) {
    LimpiarSQL(query);
    query->SQL.Add(std::string("SELECT * FROM ") + tabla + " WHERE _id=" + TextoSQL(id));
    return AbrirConsulta(query, 666, true) != FalloSQL;
}

}  // namespace

// A query that could not run is at its end like one that found no row; it
// is logged so that a failure is not taken for a free id unseen.
bool MainFormMovements::AbrirMovimientoPorId(TLiteQuery* query, const std::string& id) {
    if (AbrirFilaPorId(query, "MOVIMENTS", id)) return true;
    GuardarError("75", "the movement " + id + " could not be read", query, VersionTexto());
    return false;
}

bool MainFormMovements::AbrirDeuda(TLiteQuery* query, const std::string& id) {
    if (AbrirFilaPorId(query, "DEUDAS", id)) return true;
    GuardarError("71", "the debt " + id + " could not be read", query, VersionTexto());
    return false;
}

bool MainFormMovements::EliminarMovimientosEnlazados(TLiteQuery* query, const std::string& idCuenta,
                                                     const std::string& desde, const std::string& idA,
                                                     const std::string& idB) {
    try {
        // "-1" and "" are what an unlinked movement holds: taken for ids they
        // would delete every unlinked movement of the account.
        std::vector<std::string> enlaces;
        for (const std::string* id : {&idB, &idA})
            if (!EsSinEnlace(*id)) enlaces.push_back("mov_enlazado_con=" + TextoSQL(*id));
        if (enlaces.empty()) return true;
        const std::string donde = " FROM MOVIMENTS WHERE (" + enlaces.front() +
                                  (enlaces.size() > 1 ? " OR " + enlaces.back() : std::string()) +
                                  ") AND id_cuenta=" + TextoSQL(idCuenta) + " AND mov_fecha>=" + TextoSQL(desde);
        // Every linked movement goes, each with its queue entry, or none does.
        platform::TTransaction borrado(query->Connection);
        LimpiarSQL(query);
        query->SQL.Add("SELECT _id" + donde);
        if (AbrirConsulta(query, 666, true) == FalloSQL) throw std::runtime_error("the linked movements could not be read");
        std::vector<std::string> ids;
        for (; !query->Eof(); query->Next()) ids.push_back(query->Fields(0).AsString());
        CerrarConsulta(query);
        if (!ids.empty()) {
            LimpiarSQL(query);
            query->SQL.Add("DELETE" + donde);
            if (EjecutarSQL(query, "", true) == FalloSQL) return false;
            for (const std::string& id : ids) AnotarASubir(query, "MOVIMENTS", id, "ELIMINAR", idCuenta);
        }
        return borrado.Commit();
    } catch (const std::exception& e) {
        GuardarError("266", e.what(), query, VersionTexto());
        return false;
    }
}

bool MainFormMovements::CrearRepeticionesAhora(TLiteQuery* query, const RegistroMovimiento& datos,
                                               const std::string& idMovimiento, const std::string& idCuenta,
                                               const RegistroRepeticion& repeticion) {
    if (!DTPicketGastIngrFechaLimite) {
        GuardarError("267", "no limit day for the copies", query, VersionTexto());
        return false;
    }
    return CrearRepeticionesHasta(query, datos, idMovimiento, idCuenta, repeticion, DTPicketGastIngrFechaLimite->Date());
}

bool MainFormMovements::CrearRepeticionesHasta(TLiteQuery* query, const RegistroMovimiento& datos,
                                               const std::string& idMovimiento, const std::string& idCuenta,
                                               const RegistroRepeticion& repeticion, TDateTime limite) {
    try {
        // Everything that could stop the copies is checked before the old
        // ones go: the count, an interval that steps, and the first day.
        CuentaSQL(repeticion[0]);
        const std::string periodo = SinBlancos(repeticion[1]);
        if (periodo.size() != 1 || periodo[0] < '0' || periodo[0] > '3')
            throw std::invalid_argument("'" + repeticion[1] + "' is not an interval");
        const int intervalo = periodo[0] - '0';
        TDateTime dia = DiaDeTexto(repeticion[2]);
        const TDateTime ultimo = platform::DateOf(limite);
        if (EsSinEnlace(idMovimiento)) throw std::invalid_argument("the copies need a stored movement to link to");

        // The old copies are replaced by the new ones in one change: a copy
        // that cannot be stored leaves the old ones as they were.
        platform::TTransaction cambio(query->Connection);
        if (!EliminarMovimientosEnlazados(query, idCuenta, datos[2], idMovimiento, idMovimiento)) return false;
        RegistroMovimiento copia = datos;
        copia[7] = "-1";
        copia[9] = idMovimiento;
        copia[6] = "0";
        copia[19].clear();
        while (ultimo >= dia) {
            copia[2] = FechaSQL("INICIAL", dia);
            if (GuardarMovimiento("", query, copia, idCuenta).empty()) return false;
            try {
                dia = Avanzar(dia, intervalo, 1);
            } catch (const std::out_of_range&) {
                break;  // no limit lies past the last day there is
            }
        }
        return cambio.Commit();
    } catch (const ENumeroNoValido& e) {
        FalloNumeroSQL(query, e);
        return false;
    } catch (const std::exception& e) {
        GuardarError("267", e.what(), query, VersionTexto());
        return false;
    }
}

void MainFormMovements::CheckBoxGastIngrCrearRepeticionesClick(QObject*) {
    const bool ver = CheckBoxGastIngrCrearRepeticiones->Checked();
    Label119->setVisible(ver);
    DTPicketGastIngrFechaLimite->setVisible(ver);
}

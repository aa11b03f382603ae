// Random changes through the store routines, each as one user action.
#include "tests/online/RandomOperations.h"

#include <cstdio>
#include <fstream>
#include <iterator>

#include "app/Principalform.h"
#include "core/FileHelpers.h"
#include "core/Records.h"
#include "platform/db/Transaction.h"

namespace {

// Texts the wire must carry unchanged: quotes (at the ends too), line
// breaks, separators, non-ASCII.
const char* const kTextos[] = {"Groceries",     "Joe's café",      "say \"hi\" now",  "naïve € 5",   "a,b;c#d",
                               "Ünïcödé ñandú", "back\\slash",    "tab\there",   "línea",       "100% <ok> & 'x'",
                               "\"Best\" shop",  "Rent \"March\"",  "\"",              "\"\"quoted\"\"",
                               "two\nlines",    "one\r\ntwo\r\n",   "\"x\"\n,\"y\"",     "Lunch [team {Q1}]"};

}  // namespace

// For a device named "A", tipo "M" and a counter at 6 this gives "A-M0007". The counter is shared
// by all kinds of row and by both devices, so ids do not repeat within one object. The buffer
// holds 31 characters, so device names must be short enough to leave the number whole.
std::string OperacionesAleatorias::NuevoIdPrueba(const Dispositivo& d, const char* tipo) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%s-%s%04d", d.nombre.c_str(), tipo, ++contador_);
    return buf;
}

// Amounts run from 0.01 to 20000.00 and are put together from whole cents, so no rounding or
// locale gets in: 1205 gives "12", then "0" because 5 is below 10, then "5", so "12.05".
std::string OperacionesAleatorias::Importe() {
    const int centimos = Azar(2000000) + 1;
    return std::to_string(centimos / 100) + "." + (centimos % 100 < 10 ? "0" : "") + std::to_string(centimos % 100);
}

std::string OperacionesAleatorias::Texto() { return kTextos[Azar(static_cast<int>(std::size(kTextos)))]; }

// Days stop at 28, so the date exists in whichever month is drawn.
std::string OperacionesAleatorias::Dia() {
    char buf[32];
    std::snprintf(buf, sizeof buf, "2026-%02d-%02d", Azar(12) + 1, Azar(28) + 1);
    return buf;
}

// One of the ids a query answers, "" when there is none.
std::string OperacionesAleatorias::Elegir(Dispositivo& d, const std::string& sql) {
    // The queries carry an ORDER BY, so the same draw on the same rows picks the same id. An empty
    // result draws no number at all.
    const auto ids = d.Columna(sql);
    return ids.empty() ? "" : ids[static_cast<size_t>(Azar(static_cast<int>(ids.size())))];
}

// Each operation ends its changes with this mark and reports FAILED when it is refused; where
// there is a transaction, the mark is made inside it, before the commit.
bool OperacionesAleatorias::Marcar(Dispositivo& d, const std::string& cuenta) {
    return MainForm->MarcarCopiaPendiente(&d.consulta, cuenta);
}

std::string OperacionesAleatorias::AnadirMovimiento(Dispositivo& d, const std::string& cuenta) {
    RegistroMovimiento m{};
    const std::string categoria =
        Elegir(d, "SELECT _id FROM CATEGORIES WHERE id_cuenta='" + cuenta + "' AND baja=0 ORDER BY _id");
    // An account with no active category still gets its movement, under "C1".
    m[0] = categoria.empty() ? "C1" : categoria;
    m[1] = Importe();
    m[2] = Dia();
    m[3] = std::to_string(Azar(2));
    m[4] = Texto();
    m[5] = Azar(2) ? Texto() : "";
    m[6] = "0";
    // The id goes in the record because the first argument of the save, empty here, says that the
    // row is new.
    m[19] = NuevoIdPrueba(d, "M");
    const std::string id = MainForm->GuardarMovimiento("", &d.consulta, m, cuenta);
    // The account is marked only after the save has answered an id; the && skips the mark when it
    // failed.
    return !id.empty() && Marcar(d, cuenta) ? "add movement " + id : "FAILED add movement";
}

std::string OperacionesAleatorias::EditarMovimiento(Dispositivo& d, const std::string& id, const std::string& cuenta) {
    // Only the amount, the text and, half of the time, the day are filled in; the other fields of
    // the record go to the save empty.
    RegistroMovimiento m{};
    m[1] = Importe();
    m[4] = Texto();
    if (Azar(2)) m[2] = Dia();
    const bool hecho = !MainForm->GuardarMovimiento(id, &d.consulta, m, cuenta).empty() && Marcar(d, cuenta);
    return hecho ? "edit movement " + id : "FAILED edit movement " + id;
}

std::string OperacionesAleatorias::EliminarMovimiento(Dispositivo& d, const std::string& id,
                                                      const std::string& cuenta) {
    bool hecho = false;
    {
        // The movement, its attachments' rows and their queued deletions
        // together, as the movements page deletes them: the attachments'
        // deletions go under the account in use.
        platform::TTransaction borrado(&d.conexion);
        MainForm->IdCuentaActual = cuenta;
        // The commit is the last link of the chain, so it is reached only when both deletions and
        // the mark have succeeded.
        hecho = MainForm->EliminarMovimiento(&d.consulta, id, cuenta) &&
                MainForm->EliminarAdjuntosMovimiento(&d.consulta, id) && Marcar(d, cuenta) && borrado.Commit();
    }
    return hecho ? "delete movement " + id : "FAILED delete movement " + id;
}

std::string OperacionesAleatorias::Transferencia(Dispositivo& d) {
    // Both ids are made before either half is saved, because each half carries the id of the
    // other.
    const std::string origen = NuevoIdPrueba(d, "T"), destino = NuevoIdPrueba(d, "T");
    // Amount and day are drawn once and shared, so the two halves agree.
    const std::string importe = Importe(), dia = Dia();
    auto mitad = [&](const std::string& id, const std::string& otro, const std::string& cuenta,
                     const std::string& otraCuenta, const char* tipo) {
        RegistroMovimiento m{};
        // The category of a transfer is this fixed prefix and the account, for example
        // "666777888-ACC1". Categoria leaves ids starting with 666 alone, so these are not edited
        // or deleted.
        m[0] = "666777888-" + cuenta;
        m[1] = importe;
        m[2] = dia;
        m[3] = tipo;
        m[4] = "Transfer";
        m[6] = "0";
        m[9] = otro;
        m[10] = otraCuenta;
        m[19] = id;
        return !MainForm->GuardarMovimiento("", &d.consulta, m, cuenta).empty();
    };
    bool hecho = false;
    {
        platform::TTransaction transferencia(&d.conexion);
        // The half in ACC1 has type 0 and points to destino in ACC2; the half in ACC2 has type 1
        // and points back. Both halves and both marks share one commit, so a transfer is not left
        // with a single side.
        hecho = mitad(origen, destino, "ACC1", "ACC2", "0") && mitad(destino, origen, "ACC2", "ACC1", "1") &&
                Marcar(d, "ACC1") && Marcar(d, "ACC2") && transferencia.Commit();
    }
    return hecho ? "transfer " + origen + "/" + destino : "FAILED transfer";
}

std::string OperacionesAleatorias::Adjunto(Dispositivo& d, const std::string& cuenta) {
    const std::string movimiento = Elegir(d, "SELECT _id FROM MOVIMENTS WHERE id_cuenta='" + cuenta + "' ORDER BY _id");
    // Without a movement to hang the file on, the turn is spent adding one.
    if (movimiento.empty()) return AnadirMovimiento(d, cuenta);
    const std::string id = NuevoIdPrueba(d, "F");
    // Sizes go from 1 to 30000 bytes, so a file is not empty, and the bytes take any value, zeros
    // and line breaks included.
    std::string bytes(static_cast<size_t>(Azar(30000) + 1), '\0');
    for (char& c : bytes) c = static_cast<char>(Azar(256));
    // The file is in place before its row is written, as the editor does it.
    const std::string ruta = RutaFicheroFila(d.Adjuntos(), id, "bin");
    // The stream is a temporary that is closed at the end of this statement, so the content is
    // written out before the row is saved. Binary mode keeps line-break bytes as they are.
    std::ofstream(ruta, std::ios::binary) << bytes;
    RegistroFichero f{};
    f[0] = "1";
    f[1] = Texto() + ".bin";
    f[2] = std::to_string(bytes.size());
    f[3] = "0";
    f[4] = movimiento;
    // The extension has to match the one the path was built with above.
    f[6] = "bin";
    f[19] = id;
    const bool hecho = !MainForm->GuardarFichero(&d.consulta, "", cuenta, f).empty() && Marcar(d, cuenta);
    return hecho ? "attachment " + id + " of " + movimiento : "FAILED attachment";
}

std::string OperacionesAleatorias::Categoria(Dispositivo& d, const std::string& cuenta) {
    const std::string existente =
        Elegir(d, "SELECT _id FROM CATEGORIES WHERE id_cuenta='" + cuenta + "' AND baja=0 AND _id NOT LIKE '666%' "
                  "ORDER BY _id");
    // 0 adds, 1 edits and 2 deletes; with nothing to edit or delete it is always an addition.
    const int que = existente.empty() ? 0 : Azar(3);
    if (que == 2) {
        const bool hecho = MainForm->EliminarCategoria(&d.consulta, existente, cuenta) && Marcar(d, cuenta);
        return hecho ? "delete category " + existente : "FAILED delete category " + existente;
    }
    RegistroCategoria c{};
    c[0] = Texto();
    c[1] = std::to_string(Azar(50) + 1);
    c[2] = std::to_string(Azar(2));
    c[3] = "0";
    // A new category brings its id in the record, while an edited one is named by the argument of
    // the save instead.
    c[19] = que == 0 ? NuevoIdPrueba(d, "C") : "";
    const std::string id = MainForm->GuardarCategoria(&d.consulta, que == 0 ? "" : existente, c, cuenta);
    return !id.empty() && Marcar(d, cuenta) ? (que == 0 ? "add category " : "edit category ") + id
                                            : "FAILED category";
}

std::string OperacionesAleatorias::Presupuesto(Dispositivo& d, const std::string& cuenta) {
    const std::string existente =
        Elegir(d, "SELECT _id FROM PRESUPUESTOS WHERE id_cuenta='" + cuenta + "' ORDER BY pres_nombre,_id");
    const int que = existente.empty() ? 0 : Azar(3);
    bool hecho = false;
    if (que == 2) {
        {
            platform::TTransaction borrado(&d.conexion);
            // The rows that filter the budget by category and by account go before the budget
            // itself, and each call must answer exactly 1 for the commit to be reached.
            hecho = MainForm->EliminarFiltrosPresupuesto(&d.consulta, "CATEGORIAS", existente, cuenta) == 1 &&
                    MainForm->EliminarFiltrosPresupuesto(&d.consulta, "CUENTAS", existente, cuenta) == 1 &&
                    MainForm->EliminarPresupuesto(&d.consulta, existente, cuenta) == 1 && Marcar(d, cuenta) &&
                    borrado.Commit();
        }
        return hecho ? "delete budget " + existente : "FAILED delete budget " + existente;
    }
    RegistroPresupuesto p{};
    // The texts repeat, so the shared counter is added to keep budget names apart, as in
    // "Groceries 12".
    p[kPresNombre] = Texto() + " " + std::to_string(++contador_);
    p[kPresTipo] = std::to_string(Azar(3));
    p[kPresMaximo] = std::to_string(Azar(900) + 100);
    p[kPresAvisar] = std::to_string(Azar(2));
    p[kPresAvisarPorcentaje] = std::to_string(Azar(100) + 1);
    std::string id;
    {
        platform::TTransaction guardado(&d.conexion);
        id = MainForm->GuardarPresupuesto(&d.consulta, que == 0 ? "" : existente, p, cuenta);
        // Only a new budget gets a category filter, with the value "-1"; an edit skips that call.
        hecho = !id.empty() &&
                (que != 0 || MainForm->GuardarFiltrosPresupuesto(&d.consulta, "CATEGORIAS", id, "-1", cuenta) == 1) &&
                Marcar(d, cuenta) && guardado.Commit();
    }
    return hecho ? (que == 0 ? "add budget " : "edit budget ") + id : "FAILED budget";
}

std::string OperacionesAleatorias::Una(Dispositivo& d) {
    dd_.Usar(d);
    dd_.Avanzar();
    const std::string cuenta = kCuentasDosDispositivos[static_cast<size_t>(Azar(2))];
    // The movement is picked before the kind of operation is drawn, so its random number is used
    // up even when the operation does not need it.
    const std::string movimiento = Elegir(d, "SELECT _id FROM MOVIMENTS WHERE id_cuenta='" + cuenta + "' ORDER BY _id");
    const int r = Azar(100);
    // Out of 100 draws, 25 add, 20 edit, 10 delete, 10 transfer, 12 attach, 12 change a category
    // and 11 a budget. An account without movements turns edits and deletions into additions: 30
    // then adds instead of editing.
    if (r < 25 || (movimiento.empty() && r < 55)) return AnadirMovimiento(d, cuenta);
    if (r < 45) return EditarMovimiento(d, movimiento, cuenta);
    if (r < 55) return EliminarMovimiento(d, movimiento, cuenta);
    if (r < 65) return Transferencia(d);
    // With attachments switched off their share goes to additions, and the other ranges stay where
    // they are.
    if (r < 77) return conAdjuntos_ ? Adjunto(d, cuenta) : AnadirMovimiento(d, cuenta);
    if (r < 89) return Categoria(d, cuenta);
    return Presupuesto(d, cuenta);
}

// The rows of one download answer applied to the local database. A value
// from the service only ever fills its own cell: names come from our own
// lists and the local schema, every value is bound, numbers are checked.
#include "online/SyncDownloadRows.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <stdexcept>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "core/FileHelpers.h"
#include "core/QueryHelpers.h"
#include "online/Thread_general.h"
#include "platform/db/Transaction.h"

using platform::TLiteQuery;
using platform::TValue;

namespace {

constexpr std::array<std::string_view, 21> kTablas = {
    "COMPTES",          "CATEGORIES",       "FORMA_DE_PAGO",     "OPCIONS_A_GUARDAR", "PLANTILLAS",
    "PRESUPUESTOS",     "REL_PRES_FILTR_CATEGORIAS", "REL_PRES_FILTR_CUENTAS", "MOVIMENTS", "CUPONES",
    "DEUDAS",           "DEUDA_PAGOS",      "LISTA_COMPRAS",     "LISTA_VALORES",     "CAMPOS_AUXILIARES",
    "REPETICIONES",     "SALDOS_INICIALES", "OBJETIVOS",         "REL_OBJ_FILTR_CAT", "REL_OBJ_FILTR_CUE",
    "FICHEROS"};

// The account's own columns: another device's copy never overwrites them.
constexpr std::array<std::string_view, 5> kLocalesCuenta = {"nombre", "compt_user_online", "compt_pass_online",
                                                             "compt_tipo_compte", "contrasena"};

// The form the upload gives a day left empty.
constexpr std::string_view kFechaVacia = "1899-12-30 00:00:00";
constexpr std::string_view kDiaVacio = "1899-12-30";

constexpr size_t kMotivosGuardados = 20;
constexpr size_t kIdsPorConsulta = 500;

std::string Minusculas(std::string texto) {
    for (char& c : texto)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return texto;
}

struct Columna {
    std::string nombre;
    bool noNulo = false;
    std::string tipo;  // wire type
};
// A local table's columns by their lower-case name.
using Columnas = std::unordered_map<std::string, Columna>;

Columnas LeerColumnas(TLiteQuery* q, const std::string& tabla) {
    Columnas columnas;
    LimpiarSQL(q);
    q->SQL.Add("PRAGMA table_info(" + tabla + ")");
    q->Open();
    for (; !q->Eof(); q->Next()) {
        Columna c;
        c.nombre = q->FieldByName("name").AsString();
        c.noNulo = q->FieldByName("notnull").AsInteger() != 0;
        c.tipo = Thread_general::TipoColumna(c.nombre);
        columnas.emplace(Minusculas(c.nombre), c);
    }
    q->Close();
    return columnas;
}

struct Celda {
    const Columna* columna;
    TValue valor;
};

struct Fila {
    std::string tabla;
    std::string tablaRecibida;
    std::string id;
    std::vector<Celda> celdas;
};

void Rechazar(ResumenDescarga& r, const std::string& motivo) {
    ++r.rechazadas;
    if (r.motivos.size() < kMotivosGuardados) r.motivos.push_back(motivo);
}

// A number as the service sends it, comma or point, checked and bound as a
// number; false when it is anything else.
bool Numero(const std::string& recibido, TValue& v) {
    std::string t = ComaAPunto(recibido);
    if (t.empty()) t = "0";
    if (!EsDecimalSQL(t)) return false;
    if (t.find('.') == std::string::npos && t.size() <= 18) {
        v.kind = TValue::Integer;
        v.i = std::stoll(t);
        return true;
    }
    double d = 0;
    const auto [fin, error] = std::from_chars(t.data(), t.data() + t.size(), d);
    if (error != std::errc() || fin != t.data() + t.size()) return false;
    v.kind = TValue::Real;
    v.r = d;
    return true;
}

// The object's cells, or "" with the reason it is refused.
std::string LeerFila(const TablaJson& tabla, int desde, int hasta, const Columnas& columnas, const std::string& cuenta,
                     const std::string& dirAdjuntos, Fila& fila) {
    std::unordered_set<std::string> vistas;
    std::string extension, propietario;
    bool conExtension = false;
    for (int i = desde; i < hasta; ++i) {
        const DatoJson& d = tabla[static_cast<size_t>(i)];
        const std::string clave = Minusculas(d.clave);
        if (clave == "taula") continue;
        if (clave == "sync_mod") return "a sync_mod key";
        const auto c = columnas.find(clave);
        // Keys a newer edition added are not ours to store.
        if (c == columnas.end() || !vistas.insert(clave).second) continue;
        Celda celda{&c->second, {}};
        if (c->second.tipo == "INT") {
            if (!Numero(d.valor, celda.valor)) return "not a number in " + c->second.nombre;
        } else if (c->second.tipo == "FECHA" && !c->second.noNulo && (d.valor == kFechaVacia || d.valor == kDiaVacio)) {
            celda.valor.kind = TValue::Null;  // no date, as it left
        } else {
            celda.valor.kind = TValue::Text;
            celda.valor.s = d.valor;
        }
        if (clave == "_id") fila.id = d.valor;
        if (clave == "id_cuenta") propietario = d.valor;
        if (clave == "file_extension") {
            extension = d.valor;
            conExtension = true;
        }
        fila.celdas.push_back(std::move(celda));
    }
    if (fila.id.empty()) return "no _id";
    if (fila.tabla == "COMPTES") propietario = fila.id;
    if (!propietario.empty() && propietario != cuenta) return "a row of another account";
    if (fila.tabla == "FICHEROS" && (!conExtension || RutaFicheroFila(dirAdjuntos, fila.id, extension).empty()))
        return "a file name that is not safe";
    return "";
}

// A FICHEROS object of kind 0 or 42 (a backup copy) is not for this device.
bool FicheroAjeno(const TablaJson& tabla, int desde, int hasta) {
    for (int i = desde; i < hasta; ++i) {
        const DatoJson& d = tabla[static_cast<size_t>(i)];
        if (Minusculas(d.clave) != "file_tipo") continue;
        TValue v;
        if (!Numero(d.valor, v)) return false;
        const double tipo = v.kind == TValue::Integer ? static_cast<double>(v.i) : v.r;
        return tipo == 0 || tipo == 42;
    }
    return false;
}

// The local rows among `ids` of a table and their change mark.
void LeerExistentes(TLiteQuery* q, const std::string& tabla, const std::vector<std::string>& ids,
                    std::unordered_map<std::string, int>& marcas) {
    for (size_t inicio = 0; inicio < ids.size(); inicio += kIdsPorConsulta) {
        const size_t fin = std::min(ids.size(), inicio + kIdsPorConsulta);
        LimpiarSQL(q);
        std::string sql = "SELECT _id,sync_mod FROM " + tabla + " WHERE _id IN (";
        for (size_t i = inicio; i < fin; ++i) {
            const std::string nombre = "i" + std::to_string(i - inicio);
            sql += (i > inicio ? ",:" : ":") + nombre;
            q->ParamByName(nombre).SetString(ids[i]);
        }
        sql += ")";
        // A backup copy's row is never another device's.
        if (tabla == "FICHEROS") sql += " AND file_tipo<>42";
        q->SQL.Add(sql);
        q->Open();
        for (; !q->Eof(); q->Next()) marcas[q->Fields(0).AsString()] = q->Fields(1).AsInteger();
        q->Close();
    }
}

// The row's INSERT or UPDATE with its values bound; sync_mod 1 either way.
void PrepararSentencia(TLiteQuery* q, const Fila& fila, bool existe) {
    LimpiarSQL(q);
    std::string sql;
    int n = 0;
    auto enlazar = [&](const Celda& c) {
        const std::string nombre = "v" + std::to_string(n++);
        platform::TParam& p = q->ParamByName(nombre);
        switch (c.valor.kind) {
            case TValue::Integer: p.SetInteger(c.valor.i); break;
            case TValue::Real: p.SetFloat(c.valor.r); break;
            case TValue::Null: p.SetNull(); break;
            default: p.SetString(c.valor.s); break;
        }
        return ":" + nombre;
    };
    if (!existe) {
        std::string columnas, valores;
        for (const Celda& c : fila.celdas) {
            columnas += c.columna->nombre + ",";
            valores += enlazar(c) + ",";
        }
        sql = "INSERT INTO " + fila.tabla + "(" + columnas + "sync_mod) VALUES(" + valores + "1)";
    } else {
        sql = "UPDATE " + fila.tabla + " SET ";
        const bool cuenta = fila.tabla == "COMPTES";
        for (const Celda& c : fila.celdas) {
            const std::string nombre = Minusculas(c.columna->nombre);
            if (nombre == "_id") continue;
            if (cuenta && std::find(kLocalesCuenta.begin(), kLocalesCuenta.end(), nombre) != kLocalesCuenta.end())
                continue;
            sql += c.columna->nombre + "=" + enlazar(c) + ",";
        }
        sql += "sync_mod=1 WHERE _id=:id";
        q->ParamByName("id").SetString(fila.id);
    }
    q->SQL.Add(sql);
}

}  // namespace

std::string NombreTablaSincronizada(const std::string& nombre) {
    const std::string buscado = Minusculas(nombre);
    for (std::string_view t : kTablas)
        if (buscado == Minusculas(std::string(t))) return std::string(t);
    return "";
}

PaginaDescarga AplicarPaginaDescarga(TLiteQuery* q, const TablaJson& tabla, int objetos, const std::string& cuenta,
                                     const std::string& dirAdjuntos, ResumenDescarga& resumen, int& etapa) {
    PaginaDescarga pagina;
    pagina.cortada = tabla[TamanoTablaJson - 1].objeto != -1;

    // The objects' item ranges; one cut at the limit is left for the next page.
    std::vector<std::pair<int, int>> rangos;
    for (int i = 0; i < TamanoTablaJson; ++i) {
        const int o = tabla[static_cast<size_t>(i)].objeto;
        if (o < 0 || o >= objetos) break;
        if (rangos.size() <= static_cast<size_t>(o)) rangos.resize(static_cast<size_t>(o) + 1, {i, i});
        rangos[static_cast<size_t>(o)].second = i + 1;
    }

    std::unordered_map<std::string, Columnas> columnasDe;
    std::vector<Fila> filas;
    std::unordered_map<std::string, std::vector<std::string>> idsDe;
    for (const auto& [desde, hasta] : rangos) {
        Fila fila;
        try {
            fila.tablaRecibida = JsonValor(tabla[static_cast<size_t>(desde)].objeto, desde, "TAULA", tabla);
            fila.tabla = NombreTablaSincronizada(fila.tablaRecibida);
            if (fila.tabla.empty()) {
                // The object that fills a cut answer up to the limit is the
                // service's paging, not a row of a table we lack.
                if (!(pagina.cortada && hasta == TamanoTablaJson))
                    ++resumen.desconocidas[fila.tablaRecibida.substr(0, 40)];
                continue;
            }
            if (fila.tabla == "FICHEROS" && FicheroAjeno(tabla, desde, hasta)) continue;
            auto c = columnasDe.find(fila.tabla);
            if (c == columnasDe.end()) c = columnasDe.emplace(fila.tabla, LeerColumnas(q, fila.tabla)).first;
            const std::string motivo = LeerFila(tabla, desde, hasta, c->second, cuenta, dirAdjuntos, fila);
            etapa = 4;
            if (!motivo.empty()) {
                Rechazar(resumen, fila.tabla + " " + fila.id.substr(0, 60) + ": " + motivo);
                continue;
            }
        } catch (const std::exception& e) {
            Rechazar(resumen, fila.tabla + " " + fila.id.substr(0, 60) + ": " + e.what());
            continue;
        }
        idsDe[fila.tabla].push_back(fila.id);
        filas.push_back(std::move(fila));
    }
    pagina.filas = static_cast<int>(filas.size());

    std::unordered_map<std::string, std::unordered_map<std::string, int>> marcasDe;
    for (const auto& [t, ids] : idsDe) LeerExistentes(q, t, ids, marcasDe[t]);
    // A row deleted here whose deletion waits to be sent is a local change too.
    std::unordered_set<std::string> borradas;
    if (!filas.empty()) {
        LimpiarSQL(q);
        q->ParamByName("cuenta").SetString(cuenta);
        q->SQL.Add("SELECT sub_taula,sub_id_subir FROM A_SUBIR WHERE sub_accion='ELIMINAR' AND id_cuenta=:cuenta");
        q->Open();
        for (; !q->Eof(); q->Next())
            borradas.insert(NombreTablaSincronizada(q->Fields(0).AsString()) + ";" + q->Fields(1).AsString());
        q->Close();
    }

    // One pass applies the rows; `unoAUno` runs each alone, so that a row
    // the database refuses does not hold back the others.
    auto aplicar = [&](bool unoAUno) {
        std::vector<std::string> aplicadas;
        auto marcas = marcasDe;
        for (const Fila& f : filas) {
            auto& deTabla = marcas[f.tabla];
            const auto m = deTabla.find(f.id);
            const bool existe = m != deTabla.end();
            if ((existe && m->second == 0) || borradas.count(f.tabla + ";" + f.id)) {
                // Changed here and not yet sent: step 3 sends ours.
                resumen.conflictos.insert(f.tabla + ";" + f.id);
                continue;
            }
            etapa = 5;
            PrepararSentencia(q, f, existe);
            try {
                q->ExecSQL();
            } catch (const std::exception& e) {
                if (!unoAUno) return false;
                ++resumen.fallidas;
                if (resumen.sentencias.size() < kMotivosGuardados)
                    resumen.sentencias.push_back(std::string(e.what()) + " " + q->SQL.Text());
                continue;
            }
            deTabla[f.id] = 1;
            aplicadas.push_back(f.tablaRecibida + ";" + f.id);
        }
        pagina.confirmar = std::move(aplicadas);
        return true;
    };

    bool hecho = false;
    {
        platform::TTransaction transaccion(q->Connection);
        hecho = aplicar(false) && transaccion.Commit();
    }
    if (!hecho) {
        pagina.confirmar.clear();
        aplicar(true);
    }
    return pagina;
}

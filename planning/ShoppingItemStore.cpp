// The shopping-list item store: an item written, moved to another place,
// deleted or marked, each as one change that keeps the items of its list at
// the positions 1 to n, in a few statements however long the list is; and
// the line total every price and sum of the pages comes from.
#include <algorithm>
#include <exception>
#include <stdexcept>

#include "core/ErrorLog.h"
#include "core/QueryHelpers.h"
#include "planning/MainFormShopping.h"
#include "planning/PlanningStore.h"
#include "platform/db/Transaction.h"

using namespace platform;

namespace {

// The number slots of an item record with the default an empty one takes on insert.
struct SlotNumerico {
    int slot;
    const char* defecto;
    bool decimal;  // a decimal comma is taken as the point
};
constexpr SlotNumerico kNumeros[] = {
    {kValEstado, "0", false},     {kValCantidadTipo, "0", false}, {kValCantidad, "0", true},
    {kValPrecioU, "0", true},     {kValDescuento, "0", true},     {kValTipoDescu, "0", false},
    {kValEstadoAnotado, "0", false}, {kValCantHecha, "0", true},
};

// A number slot as the statement takes it; throws ENumeroNoValido for one
// that is no plain number.
std::string Numero(const std::string& texto, bool decimal) {
    const std::string t = decimal ? ComaAPunto(texto) : texto;
    return NumeroSQL(t);
}

// A position: a whole number of at least 1.
int Posicion(const std::string& texto) {
    if (!EsEnteroSinSigno(texto) || std::stoi(texto) < 1) throw ENumeroNoValido("'" + texto + "' is no position");
    return std::stoi(texto);
}

// The condition of the items of one list of an account.
std::string DeLaLista(const std::string& idCuenta, const std::string& idLista) {
    return " WHERE id_cuenta=" + TextoSQL(idCuenta) + " AND lista_id=" + TextoSQL(idLista);
}

// One whole number read by a SELECT; `faltante` when there is no row.
int LeerEntero(TLiteQuery* query, const std::string& sql, int faltante) {
    LimpiarSQL(query);
    query->SQL.Add(sql);
    if (AbrirConsulta(query, 666, true) == FalloSQL) throw std::runtime_error("the list's items cannot be read");
    const int valor = query->Eof() || query->Fields(0).IsNull() ? faltante : query->Fields(0).AsInteger();
    CerrarConsulta(query);
    return valor;
}

int ContarValores(TLiteQuery* query, const std::string& idCuenta, const std::string& idLista) {
    return LeerEntero(query, "SELECT COUNT(lista_val_posicio) FROM LISTA_VALORES" + DeLaLista(idCuenta, idLista), 0);
}

}  // namespace

double TotalLineaValor(double precio, double cantidad, double descuento, int tipoDescuento) {
    const double importe = precio * cantidad;
    if (descuento == 0) return importe;
    return tipoDescuento == 0 ? importe - descuento : importe - importe * descuento * 0.01;
}

std::string MainFormShopping::GuardarValorLista(TLiteQuery* query, const std::string& id, const std::string& idCuenta,
                                                const std::string& idLista, const RegistroValorLista& datos) {
    try {
        TTransaction cambio(query->Connection);
        std::string idFila = id;
        try {
            if (id.empty()) {
                idFila = NuevoId();
                RegistroValorLista r = datos;
                std::string numeros[20];
                for (const SlotNumerico& s : kNumeros)
                    numeros[s.slot] = Numero(r[s.slot].empty() ? s.defecto : r[s.slot], s.decimal);
                // A new item goes to its place (the top unless asked) and
                // the items from there on move one down.
                const int n = ContarValores(query, idCuenta, idLista);
                const int posicion = std::clamp(r[kValPosicio].empty() ? 1 : Posicion(r[kValPosicio]), 1, n + 1);
                EjecutarCambio(query,
                               "UPDATE LISTA_VALORES SET lista_val_posicio=lista_val_posicio+1" +
                                   DeLaLista(idCuenta, idLista) +
                                   " AND lista_val_posicio>=" + std::to_string(posicion),
                               "ERROR al desplazar los valores de la lista");
                EjecutarCambio(
                    query,
                    "INSERT INTO LISTA_VALORES(_id,lista_id,lista_val_nombre,lista_val_categoria,id_cuenta,"
                    "lista_val_estado,lista_val_estado_anotado,lista_val_cantidad_tipo,lista_val_cantidad,"
                    "lista_val_unidades,lista_val_cant_hecha,lista_val_precio_u,lista_val_posicio,lista_val_descuento,"
                    "lista_val_tipo_descu,lista_val_notas,sync_mod) VALUES(" +
                        TextoSQL(idFila) + "," + TextoSQL(idLista) + "," + TextoSQL(r[kValNombre]) + "," +
                        TextoSQL(r[kValCategoria]) + "," + TextoSQL(idCuenta) + "," + numeros[kValEstado] + "," +
                        numeros[kValEstadoAnotado] + "," + numeros[kValCantidadTipo] + "," + numeros[kValCantidad] +
                        "," + TextoSQL(r[kValUnidades]) + "," + numeros[kValCantHecha] + "," + numeros[kValPrecioU] +
                        "," + std::to_string(posicion) + "," + numeros[kValDescuento] + "," + numeros[kValTipoDescu] +
                        "," + TextoSQL(r[kValNotas]) + ",0)",
                    "ERROR al insertar el valor de la lista");
            } else {
                // Only the slots given are written; the list never changes.
                std::string sql = "UPDATE LISTA_VALORES SET id_cuenta=" + TextoSQL(idCuenta);
                auto texto = [&](const char* columna, int slot) {
                    if (!datos[slot].empty()) sql += std::string(",") + columna + "=" + TextoSQL(datos[slot]);
                };
                auto numero = [&](const char* columna, int slot, bool decimal) {
                    if (!datos[slot].empty()) sql += std::string(",") + columna + "=" + Numero(datos[slot], decimal);
                };
                texto("lista_val_nombre", kValNombre);
                texto("lista_val_categoria", kValCategoria);
                numero("lista_val_estado", kValEstado, false);
                numero("lista_val_estado_anotado", kValEstadoAnotado, false);
                numero("lista_val_cantidad_tipo", kValCantidadTipo, false);
                numero("lista_val_cantidad", kValCantidad, true);
                texto("lista_val_unidades", kValUnidades);
                numero("lista_val_cant_hecha", kValCantHecha, true);
                numero("lista_val_precio_u", kValPrecioU, true);
                numero("lista_val_descuento", kValDescuento, true);
                numero("lista_val_tipo_descu", kValTipoDescu, false);
                texto("lista_val_notas", kValNotas);
                const int nueva = datos[kValPosicio].empty() ? 0 : Posicion(datos[kValPosicio]);
                EjecutarCambio(query, sql + ",sync_mod=0 WHERE _id=" + TextoSQL(id),
                               "ERROR al updatar el valor de la lista");
                // An item gone meanwhile is no saved item.
                if (query->RowsAffected() != 1) return "";
                // A new place is a move inside the item's own list, so the
                // others make room for it.
                if (nueva > 0) {
                    LimpiarSQL(query);
                    query->SQL.Add("SELECT lista_id,lista_val_posicio FROM LISTA_VALORES WHERE _id=" + TextoSQL(id));
                    if (AbrirConsulta(query, 666, true) == FalloSQL || query->Eof())
                        throw std::runtime_error("the item cannot be read again");
                    const std::string lista = query->Fields(0).AsString();
                    const int actual = query->Fields(1).AsInteger();
                    CerrarConsulta(query);
                    MoverDentroDeLista(query, idCuenta, lista, id, actual, ContarValores(query, idCuenta, lista),
                                       nueva);
                }
            }
        } catch (const ENumeroNoValido& e) {
            FalloNumeroSQL(query, e);
            return "";
        }
        return cambio.Commit() ? idFila : "";
    } catch (const std::exception& e) {
        GuardarError("242", e.what(), query, VersionTexto());
        CerrarConsulta(query);
        return "";
    }
}

void MainFormShopping::MoverDentroDeLista(TLiteQuery* query, const std::string& idCuenta, const std::string& idLista,
                                          const std::string& idValor, int p, int n, int posicion) {
    const int destino = std::max(1, std::min(posicion, n));
    const std::string prefijo =
        "UPDATE LISTA_VALORES SET lista_val_posicio=lista_val_posicio-1,sync_mod=0" + DeLaLista(idCuenta, idLista);
    if (p < destino) {
        // Down: the items after the old place up to the new one move up.
        EjecutarCambio(query,
                       prefijo + " AND lista_val_posicio<=" + std::to_string(destino) +
                           " AND lista_val_posicio>" + std::to_string(p),
                       "ERROR al mover el valor de la lista");
    } else {
        // Up or staying: the gap at the old place closes, then the items
        // from the new place on (the moved one too) move down.
        EjecutarCambio(query, prefijo + " AND lista_val_posicio>" + std::to_string(p),
                       "ERROR al mover el valor de la lista");
        EjecutarCambio(query,
                       "UPDATE LISTA_VALORES SET lista_val_posicio=lista_val_posicio+1,sync_mod=0" +
                           DeLaLista(idCuenta, idLista) + " AND lista_val_posicio>=" + std::to_string(destino),
                       "ERROR al mover el valor de la lista");
    }
    EjecutarCambio(query,
                   "UPDATE LISTA_VALORES SET lista_val_posicio=" + std::to_string(destino) +
                       ",sync_mod=0 WHERE _id=" + TextoSQL(idValor),
                   "ERROR al mover el valor de la lista");
}

bool MainFormShopping::MoverValorLista(TLiteQuery* query, const std::string& idCuenta, const std::string& idLista,
                                       const std::string& idValor, int posicion) {
    try {
        TTransaction cambio(query->Connection);
        // Only an item of that list moves: shifting a list around an item
        // that is not in it would break its order.
        const int p = LeerEntero(query,
                                 "SELECT lista_val_posicio FROM LISTA_VALORES" + DeLaLista(idCuenta, idLista) +
                                     " AND _id=" + TextoSQL(idValor),
                                 0);
        if (p < 1) return false;
        MoverDentroDeLista(query, idCuenta, idLista, idValor, p, ContarValores(query, idCuenta, idLista), posicion);
        return cambio.Commit();
    } catch (const std::exception& e) {
        GuardarError("243", e.what(), query, VersionTexto());
        CerrarConsulta(query);
        return false;
    }
}

bool MainFormShopping::EliminarValorLista(TLiteQuery* query, const std::string& idValor, const std::string&,
                                          const std::string& idCuenta) {
    try {
        TTransaction borrado(query->Connection);
        LimpiarSQL(query);
        query->SQL.Add("SELECT lista_id,lista_val_posicio FROM LISTA_VALORES WHERE _id=" + TextoSQL(idValor) +
                       " AND id_cuenta=" + TextoSQL(idCuenta));
        if (AbrirConsulta(query, 666, true) == FalloSQL) throw std::runtime_error("the item cannot be read");
        // An item gone meanwhile leaves nothing to delete.
        if (query->Eof()) {
            CerrarConsulta(query);
            return false;
        }
        // The gap closes in the item's own list.
        const std::string lista = query->Fields(0).AsString();
        const int p = query->Fields(1).AsInteger();
        CerrarConsulta(query);
        EjecutarCambio(query,
                       "UPDATE LISTA_VALORES SET lista_val_posicio=lista_val_posicio-1,sync_mod=0" +
                           DeLaLista(idCuenta, lista) + " AND lista_val_posicio>" + std::to_string(p),
                       "ERROR al reordenar los valores de la lista");
        EjecutarCambio(query,
                       "DELETE FROM LISTA_VALORES WHERE _id=" + TextoSQL(idValor) + " AND id_cuenta=" +
                           TextoSQL(idCuenta),
                       "ERROR al eliminar el valor de la lista");
        if (AnotarASubir(query, "LISTA_VALORES", idValor, "ELIMINAR", idCuenta) == "-1")
            throw std::runtime_error("the item's deletion cannot be queued");
        return borrado.Commit();
    } catch (const std::exception& e) {
        GuardarError("245", e.what(), query, VersionTexto());
        CerrarConsulta(query);
        return false;
    }
}

bool MainFormShopping::MarcarValoresLista(TLiteQuery* query, const std::vector<std::string>& ids,
                                          const std::string& tipo, const std::string& valor) {
    try {
        if (!EsMarcaBinaria(valor)) throw std::invalid_argument("'" + valor + "' is no mark");
        const std::string columna = tipo == "HECHO" ? "lista_val_estado" : "lista_val_estado_anotado";
        TTransaction cambio(query->Connection);
        for (size_t desde = 0; desde < ids.size(); desde += kFilasPorSentencia) {
            const size_t hasta = std::min(ids.size(), desde + kFilasPorSentencia);
            EjecutarCambio(query,
                           "UPDATE LISTA_VALORES SET sync_mod=0," + columna + "=" + valor + " WHERE _id IN (" +
                               ListaIdsSQL(ids, desde, hasta) + ")",
                           "ERROR al marcar los valores de la lista");
        }
        return cambio.Commit();
    } catch (const std::exception& e) {
        GuardarError("253", e.what(), LiteQueryErrores, VersionTexto());
        return false;
    }
}

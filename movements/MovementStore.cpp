// The movement store: the one routine that writes MOVIMENTS rows, for the
// editor, transfers, create-now copies, the worker's repetition job, the
// demonstration account and the CSV import.
#include "core/ErrorLog.h"
#include "core/QueryHelpers.h"
#include "movements/MainFormMovements.h"
#include "movements/StoreText.h"
#include "platform/os/Clock.h"

using platform::TLiteQuery;

namespace {

// The amount is stored without a sign, wherever the user typed one: the
// movement's type carries it.
std::string SinSignos(const std::string& texto) {
    std::string out;
    out.reserve(texto.size());
    for (char c : texto)
        if (c != '-' && c != '+') out += c;
    return out;
}

// Values are bound, never placed in the text, so every insert has the same
// statement and the connection can keep it prepared.
void Texto(TLiteQuery* query, const char* nombre, const std::string& valor) {
    query->ParamByName(nombre).SetString(valor);
}
// A number is checked before it is bound; the column's numeric type stores
// it as the number the text spells.
void Numero(TLiteQuery* query, const char* nombre, const std::string& valor) {
    query->ParamByName(nombre).SetString(NumeroSQL(valor));
}

}  // namespace

std::string MainFormMovements::GuardarMovimiento(const std::string& id, TLiteQuery* query,
                                                 const RegistroMovimiento& datos, const std::string& idCuenta) {
    try {
        RegistroMovimiento d = datos;
        d[1] = ComaAPunto(SinSignos(d[1]));
        for (size_t slot : {12, 13, 14}) d[slot] = ComaAPunto(d[slot].empty() ? "0" : d[slot]);

        LimpiarSQL(query);
        std::string idFila = id;
        if (SinBlancos(id).empty()) {
            idFila = d[19].empty() ? NuevoId() : d[19];
            query->SQL.Add(
                "INSERT INTO MOVIMENTS(_id,mov_cantidad,mov_categoria,mov_tipo_mov,mov_fecha,id_cuenta,mov_nombre,"
                "mov_notas,mov_tiene_foto_perso,mov_id_repeticion,mov_enlazado_con,mov_trans_cuenta_ori_dest,"
                "mov_id_forma_pago,mov_repeticion_hecha,mov_fecha_creacion,mov_gasofa_mileage,mov_gasofa_volum,"
                "mov_gasofa_coste_litro,sync_mod) VALUES(:id,:cantidad,:categoria,:tipo,:fecha,:cuenta,:nombre,:notas,"
                ":foto,:repeticion,:enlace,:otra_cuenta,:forma_pago,0,:creacion,:kilometros,:volumen,:coste,0)");
            Texto(query, "id", idFila);
            Numero(query, "cantidad", d[1]);
            Texto(query, "categoria", d[0]);
            Numero(query, "tipo", d[3]);
            Texto(query, "fecha", d[2]);
            Texto(query, "cuenta", idCuenta);
            Texto(query, "nombre", d[4]);
            Texto(query, "notas", d[5]);
            Numero(query, "foto", d[6]);
            Texto(query, "repeticion", d[7]);
            Texto(query, "enlace", d[9].empty() ? "-1" : d[9]);
            Texto(query, "otra_cuenta", d[10]);
            Texto(query, "forma_pago", d[11]);
            Texto(query, "creacion", FechaSQL("IGUAL", platform::Now()));
            Numero(query, "kilometros", d[12]);
            Numero(query, "volumen", d[13]);
            Numero(query, "coste", d[14]);
        } else {
            // Only the columns of filled slots change; the fuel slots are
            // always filled by now, so an update always writes them.
            struct Columna {
                size_t slot;
                const char* columna;
                bool numero;
            };
            static const Columna columnas[] = {
                {1, "mov_cantidad", true},         {0, "mov_categoria", false},
                {3, "mov_tipo_mov", true},         {2, "mov_fecha", false},
                {99, "id_cuenta", false},          {4, "mov_nombre", false},
                {5, "mov_notas", false},           {6, "mov_tiene_foto_perso", true},
                {7, "mov_id_repeticion", false},   {8, "mov_repeticion_hecha", true},
                {9, "mov_enlazado_con", false},    {10, "mov_trans_cuenta_ori_dest", false},
                {11, "mov_id_forma_pago", false},  {12, "mov_gasofa_mileage", true},
                {13, "mov_gasofa_volum", true},    {14, "mov_gasofa_coste_litro", true},
            };
            std::string sql = "UPDATE MOVIMENTS SET sync_mod=0";
            for (const Columna& c : columnas) {
                const std::string& valor = c.slot == 99 ? idCuenta : d[c.slot];
                if (valor.empty()) continue;
                sql += std::string(",") + c.columna + "=:" + c.columna;
                if (c.numero) Numero(query, c.columna, valor);
                else Texto(query, c.columna, valor);
            }
            query->SQL.Add(sql + " WHERE _id=:id");
            Texto(query, "id", id);
        }
        if (EjecutarSQL(query, "", true) == FalloSQL) return "";
        return idFila;
    } catch (const ENumeroNoValido& e) {
        FalloNumeroSQL(query, e);
        return "";
    } catch (const std::exception& e) {
        GuardarError("44", e.what(), query, VersionTexto());
        return "";
    }
}

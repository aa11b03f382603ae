// The search statement: the account's movements of the days asked, with
// their category and payment method, narrowed by the page's filters and
// read newest first on the account's date index.
#include "reports/SearchStatement.h"

#include "core/DateHelpers.h"
#include "core/QueryHelpers.h"
#include "movements/StoreText.h"
#include "platform/db/CaseFold.h"
#include "platform/db/FloatText.h"

using platform::TLiteQuery;

namespace {

// The text anywhere in the column, whatever the case of any letter: both
// sides folded the same way ("CAFÉ" finds "Café con leche").
void CondicionTexto(TLiteQuery* query, std::string& sql, const std::string& columna, const std::string& nombre,
                    const std::string& texto) {
    sql += " AND casefold(" + columna + ") LIKE :" + nombre + " ESCAPE '\\'";
    query->ParamByName(nombre).SetString(PatronContiene(platform::FoldCase(texto)));
}

}  // namespace

bool LeerLimiteBusqueda(const std::string& texto, std::optional<double>& limite) {
    limite.reset();
    const std::string limpio = ComaAPunto(SinBlancos(texto));
    if (limpio.empty()) return true;
    double valor = 0;
    if (!EsDecimalSQL(limpio) || !platform::TextToFloat(limpio, ".", valor)) return false;
    limite = valor;
    return true;
}

std::string PatronContiene(const std::string& texto) {
    std::string patron = "%";
    for (char c : texto) {
        if (c == '%' || c == '_' || c == '\\') patron += '\\';
        patron += c;
    }
    return patron + "%";
}

bool PrepararBusqueda(TLiteQuery* query, const PreguntaBusqueda& p) {
    LimpiarSQL(query);
    std::optional<double> minimo, maximo;
    if (!LeerLimiteBusqueda(p.minimo, minimo) || !LeerLimiteBusqueda(p.maximo, maximo)) return false;

    std::string sql =
        "SELECT m._id,m.mov_fecha,m.mov_categoria,c.icono_cat,m.mov_nombre,m.mov_cantidad,fp.fp_icono,"
        "m.mov_tipo_mov,c.cat_tipo_datos,m.mov_gasofa_mileage,m.mov_gasofa_volum,m.mov_gasofa_coste_litro,"
        "c._id AS ID_CATEGORIA FROM CATEGORIES c,MOVIMENTS m,FORMA_DE_PAGO fp"
        " WHERE m.mov_categoria=c._id AND m.mov_id_forma_pago=fp._id AND m.id_cuenta=:cuenta";
    query->ParamByName("cuenta").SetString(p.idCuenta);
    // The last day ends before the next one begins, so a moment text of
    // that day is inside and the index still seeks both ends.
    sql += " AND m.mov_fecha>=" + TextoSQL(FechaSQL("SIN_HORA", p.desde)) + " AND " +
           HastaDiaSQL("m.mov_fecha", p.hasta, true);
    sql += p.condicionCategorias;
    if (minimo) {
        sql += " AND m.mov_cantidad>=:minimo";
        query->ParamByName("minimo").SetFloat(*minimo);
    }
    if (maximo) {
        sql += " AND m.mov_cantidad<=:maximo";
        query->ParamByName("maximo").SetFloat(*maximo);
    }
    if (!p.nombre.empty()) CondicionTexto(query, sql, "m.mov_nombre", "nombre", p.nombre);
    if (!p.notas.empty()) CondicionTexto(query, sql, "m.mov_notas", "notas", p.notas);
    if (p.tipo != 0) sql += p.tipo == 1 ? " AND m.mov_tipo_mov=1" : " AND m.mov_tipo_mov=0";
    if (p.foto != 0) sql += p.foto == 1 ? " AND m.mov_tiene_foto_perso=1" : " AND m.mov_tiene_foto_perso=0";
    sql += " ORDER BY m.mov_fecha DESC,m.mov_fecha_creacion DESC";
    query->SQL.Add(sql);
    return true;
}

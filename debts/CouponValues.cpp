// The value rules the coupon pages share: typed numbers as the store writes
// them, stored expiry days, the summary's statement and the hours left.
#include <cmath>
#include <exception>

#include "core/QueryHelpers.h"
#include "debts/CouponRecords.h"
#include "debts/DebtRecords.h"
#include "movements/StoreText.h"

std::string ValorCuponSQL(const std::string& texto) {
    const std::string limpio = ComaAPunto(SinBlancos(texto));
    return EsDecimalSQL(limpio) ? limpio : "";
}

std::string CantidadCuponSQL(const std::string& texto) {
    std::string t = SinBlancos(texto);
    if (t.empty() || t.find_first_not_of("0123456789") != std::string::npos) return "";
    t.erase(0, t.find_first_not_of('0'));
    // More than nine digits is no count of coupons and would not fit the column.
    return !t.empty() && t.size() <= 9 ? t : "";
}

std::optional<platform::TDateTime> DiaExpiracion(const std::string& texto, bool esNulo) {
    if (esNulo || SinBlancos(texto).empty()) return std::nullopt;
    try {
        return DiaDeTextoDeuda(texto);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::string SentenciaResumenCupones(bool porCuenta, bool mostrarUtilizados) {
    std::string sql =
        "SELECT cup._id,c.icono_cat,cup.cup_estado,cup.cup_fabricante,cup.cup_valor,cup.cup_tipo_valor,"
        "cup.cup_cantidad,cup.cup_fecha_expiracion,cup.cup_info_adicional FROM CATEGORIES c, CUPONES cup "
        "WHERE cup.cup_categoria=c._id";
    if (porCuenta) sql += " AND cup.id_cuenta=:cuenta";
    // A day column may hold a moment text: any text of the day itself is
    // not below the day text. An empty expiry is none, as NULL is.
    if (!mostrarUtilizados)
        sql += " AND cup.cup_estado=0 AND (cup.cup_fecha_expiracion IS NULL OR cup.cup_fecha_expiracion='' OR "
               "cup.cup_fecha_expiracion>=:hoy)";
    return sql + " ORDER BY cup.cup_fabricante,cup.cup_cantidad DESC";
}

long long HorasHasta(platform::TDateTime dia, platform::TDateTime ahora) {
    // Rounded to the second first, so a whole number of hours stays whole.
    const double segundos = std::round((dia - ahora) * 86400.0);
    return static_cast<long long>(std::trunc(segundos / 3600.0));
}

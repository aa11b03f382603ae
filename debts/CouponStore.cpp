// The coupon store: the one routine that writes CUPONES rows, for the coupon
// form and the demonstration account. The used state is the form's own
// write and is never touched here.
#include "core/ErrorLog.h"
#include "core/QueryHelpers.h"
#include "debts/CouponRecords.h"
#include "debts/MainFormDebts.h"
#include "movements/StoreText.h"

using platform::TLiteQuery;

std::string MainFormDebts::GuardarCupon(TLiteQuery* query, const std::string& id, const RegistroCupon& datos,
                                        const std::string& idCuenta) {
    try {
        LimpiarSQL(query);
        std::string idFila = id;
        if (SinBlancos(id).empty()) {
            idFila = NuevoId();
            query->SQL.Add(
                "INSERT INTO CUPONES(_id,id_cuenta,cup_fabricante,cup_tipo_valor,cup_valor,cup_categoria,cup_cantidad,"
                "cup_fecha_expiracion,cup_avisar,cup_info_adicional,cup_tiene_foto,cup_notificados,sync_mod)");
            query->SQL.Add(
                " VALUES(:id,:cuenta,:fabricante,:tipo,:valor,:categoria,:cantidad,:expiracion,:avisar,:info,:foto,"
                ":notificados,0)");
        } else {
            query->SQL.Add(
                "UPDATE CUPONES SET id_cuenta=:cuenta,cup_fabricante=:fabricante,cup_tipo_valor=:tipo,cup_valor=:valor,"
                "cup_categoria=:categoria,cup_cantidad=:cantidad,cup_fecha_expiracion=:expiracion,cup_avisar=:avisar,"
                "cup_info_adicional=:info,cup_tiene_foto=:foto,cup_notificados=:notificados,sync_mod=0");
            query->SQL.Add(" WHERE _id=:id");
        }
        // Values are bound; the numbers only once they are plain decimals.
        auto texto = [&](const char* nombre, const std::string& valor) { query->ParamByName(nombre).SetString(valor); };
        auto numero = [&](const char* nombre, const std::string& valor) {
            query->ParamByName(nombre).SetString(NumeroSQL(ComaAPunto(SinBlancos(valor))));
        };
        texto("id", idFila);
        texto("cuenta", idCuenta);
        texto("fabricante", datos[kCuponFabricante]);
        texto("tipo", datos[kCuponTipoValor]);
        numero("valor", datos[kCuponValor]);
        texto("categoria", datos[kCuponCategoria]);
        numero("cantidad", datos[kCuponCantidad]);
        // A coupon without expiry keeps none: NULL, never an empty day.
        if (SinBlancos(datos[kCuponExpiracion]).empty()) query->ParamByName("expiracion").SetNull();
        else texto("expiracion", datos[kCuponExpiracion]);
        numero("avisar", datos[kCuponAvisar]);
        texto("info", datos[kCuponInfo]);
        numero("foto", datos[kCuponTieneFoto]);
        texto("notificados", datos[kCuponNotificados]);
        if (EjecutarSQL(query, "", true) == FalloSQL) return "";
        return idFila;
    } catch (const ENumeroNoValido& e) {
        FalloNumeroSQL(query, e);
        return "";
    } catch (const std::exception& e) {
        GuardarError("126", e.what(), query, VersionTexto());
        return "";
    }
}

// Moving an account to another id, as linking it to an online account does:
// the account row, every row that belongs to it, and the rows of other
// accounts that name it.
#include <stdexcept>
#include <string>

#include "app/Principalform.h"
#include "core/ErrorLog.h"
#include "core/QueryHelpers.h"
#include "core/Records.h"
#include "online/Formonline.h"
#include "platform/db/Transaction.h"

namespace {

// Tables whose rows belong to an account through id_cuenta. Objectives and
// their filter rows, auxiliary fields and saved settings belong to it as
// much as the rest: left under the old id they would belong to no account.
constexpr const char* kTablasCuenta[] = {
    "CATEGORIES",        "MOVIMENTS",     "FORMA_DE_PAGO",          "OPCIONS",    "DEUDAS",
    "FICHEROS",          "PRESUPUESTOS",  "REL_PRES_FILTR_CUENTAS", "CUPONES",    "DEUDA_PAGOS",
    "REL_PRES_FILTR_CATEGORIAS", "ERRORES", "REPETICIONES",         "A_SUBIR",    "SALDOS_INICIALES",
    "PLANTILLAS",        "LISTA_COMPRAS", "LISTA_VALORES",          "OBJETIVOS",  "REL_OBJ_FILTR_CAT",
    "REL_OBJ_FILTR_CUE", "CAMPOS_AUXILIARES", "OPCIONS_A_GUARDAR",
};

void Ejecutar(platform::TLiteQuery* query, const std::string& sql) {
    LimpiarSQL(query);
    query->SQL.Add(sql);
    if (EjecutarSQL(query, "", true) == FalloSQL) throw std::runtime_error("moving an account: a statement failed");
}

bool CuentaExiste(platform::TLiteQuery* query, const std::string& id) {
    LimpiarSQL(query);
    query->SQL.Add("SELECT _id FROM COMPTES WHERE _id=" + TextoSQL(id));
    if (AbrirConsulta(query, 666, true) == FalloSQL) throw std::runtime_error("moving an account: COMPTES unreadable");
    const bool hay = !query->Eof();
    CerrarConsulta(query);
    return hay;
}

// A comma list with every part equal to `viejo` turned into `nuevo`, in SQL;
// the list is framed by commas so only whole parts match.
std::string FiltroCambiado(const std::string& columna, const std::string& viejo, const std::string& nuevo) {
    const std::string marco = "','||" + columna + "||','";
    const std::string v = TextoSQL("," + viejo + ","), n = TextoSQL("," + nuevo + ",");
    // Twice: replace() skips the second of two neighbouring matches.
    return "substr(replace(replace(" + marco + "," + v + "," + n + ")," + v + "," + n + "),2,length(replace(replace(" +
           marco + "," + v + "," + n + ")," + v + "," + n + "))-2)";
}

std::string NombraCuenta(const std::string& columna, const std::string& viejo) {
    return "instr(','||" + columna + "||','," + TextoSQL("," + viejo + ",") + ")>0";
}

}  // namespace

void MoverCuentaANuevoId(platform::TLiteQuery* query, const std::string& viejo, const std::string& nuevo) {
    if (viejo == nuevo) return;
    if (viejo.empty() || nuevo.empty()) throw std::invalid_argument("moving an account: empty id");
    // The new id must be free: an account already there moves aside first.
    if (CuentaExiste(query, nuevo)) MoverCuentaANuevoId(query, nuevo, NuevoId());

    const std::string v = TextoSQL(viejo), n = TextoSQL(nuevo);
    Ejecutar(query, "UPDATE COMPTES SET _id=" + n + " WHERE _id=" + v);
    for (const char* tabla : kTablasCuenta)
        Ejecutar(query, std::string("UPDATE ") + tabla + " SET id_cuenta=" + n + " WHERE id_cuenta=" + v);

    // The account's transfer category and payment method carry its id; the
    // movements that use them follow.
    const std::string tv = TextoSQL(PrefijoTransferencia + viejo), tn = TextoSQL(PrefijoTransferencia + nuevo);
    Ejecutar(query, "UPDATE CATEGORIES SET _id=" + tn + " WHERE _id=" + tv);
    Ejecutar(query, "UPDATE FORMA_DE_PAGO SET _id=" + tn + " WHERE _id=" + tv);
    Ejecutar(query, "UPDATE MOVIMENTS SET mov_categoria=" + tn + " WHERE id_cuenta=" + n + " AND mov_categoria=" + tv);
    Ejecutar(query,
             "UPDATE MOVIMENTS SET mov_id_forma_pago=" + tn + " WHERE id_cuenta=" + n + " AND mov_id_forma_pago=" + tv);
    // Transfers of other accounts name this one as their other side.
    Ejecutar(query, "UPDATE MOVIMENTS SET mov_trans_cuenta_ori_dest=" + n + ",sync_mod=0 WHERE mov_trans_cuenta_ori_dest=" + v);

    // Every budget is rewritten and marked, as the service expects; only
    // filters naming the account change.
    Ejecutar(query, "UPDATE PRESUPUESTOS SET pres_text_filtro_cuentas=CASE WHEN " +
                        NombraCuenta("pres_text_filtro_cuentas", viejo) + " THEN " +
                        FiltroCambiado("pres_text_filtro_cuentas", viejo, nuevo) +
                        " ELSE pres_text_filtro_cuentas END,sync_mod=0");
    Ejecutar(query, "UPDATE OBJETIVOS SET obj_cuentas_texto=" + FiltroCambiado("obj_cuentas_texto", viejo, nuevo) +
                        ",sync_mod=0 WHERE " + NombraCuenta("obj_cuentas_texto", viejo));
}

bool TFormOnline::CambiarIdCuenta(platform::TLiteQuery* query, const std::string& tabla, const std::string& viejo,
                                  const std::string& nuevo) {
    if (viejo == nuevo || tabla != "COMPTES") return true;
    try {
        platform::TTransaction movimiento(query->Connection);
        MoverCuentaANuevoId(query, viejo, nuevo);
        return movimiento.Commit();
    } catch (const std::exception& e) {
        GuardarError("ON_12", e.what(), MainForm->LiteQueryErrores, MainForm->VersionTexto());
        return false;
    }
}

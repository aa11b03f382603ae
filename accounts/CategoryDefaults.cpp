// The set of categories and payment methods a new account starts with.
#include "accounts/MainFormCategories.h"
#include "core/ErrorLog.h"
#include "core/Language.h"
#include "platform/db/Transaction.h"

using platform::TLiteQuery;

namespace {

// Each clave is a language key that goes through Traducir before it is stored, so a new account
// gets its names in the current language. The other fields are copied into the record slots as
// text.
struct CategoriaPorDefecto {
    const char* clave;
    const char* icono;
    const char* tipo;  // tipo_categoria: 0 expense, 1 income
};

const CategoriaPorDefecto kCategorias[] = {
    {"CODIGO_cat_defecto_sueldo", "icono_dinero", "1"},
    {"CODIGO_cat_defecto_vehiculo", "icono_cotxe_2", "0"},
    {"CODIGO_cat_defecto_casa", "icono_casa", "0"},
    {"CODIGO_cat_defecto_alimentacion", "icono_amburguesa", "0"},
    {"CODIGO_cat_defecto_entretenimiento", "icono_show", "0"},
    {"CODIGO_cat_defecto_compras", "icono_carrito", "0"},
    {"CODIGO_cat_defecto_telefono", "icono_telefono", "0"},
};

// Here defecto is "1" for the default payment method. Only the cash row carries it, so a new
// account starts with one default.
struct FormaPagoPorDefecto {
    const char* clave;
    const char* icono;
    const char* defecto;
};

const FormaPagoPorDefecto kFormasPago[] = {
    {"CODIGO_forma_pago_defecto_efectivo", "icono_dinero_3", "1"},
    {"CODIGO_forma_pago_defecto_tarjeta", "icono_tarjeta_credito", "0"},
    {"CODIGO_forma_pago_defecto_dom_banco", "icono_banco", "0"},
};

}  // namespace

void MainFormCategories::CrearCategoriasPorDefecto(TLiteQuery* query, const std::string& idCuenta,
                                                   const std::string& que, const std::string& modoId) {
    try {
        platform::TTransaction cambio(query->Connection);
        const bool todo = que == "TODO" || que.empty();
        if (todo || que == "CATEGORIAS") {
            for (const auto& c : kCategorias) {
                // Empty group slots: each one becomes its own top-level group.
                RegistroCategoria r{};
                r[0] = Traducir(c.clave);
                r[1] = c.icono;
                r[2] = "0";
                r[3] = c.tipo;
                r[19] = modoId;
                // The empty id asks for a new row, the same way the editor saves one.
                GuardarCategoria(query, "", r, idCuenta);
            }
            // Has to follow the loop, because it works on rows already in the table and not on the
            // records built above.
            AgruparCategoriasSueltas(query, idCuenta);
        }
        if (todo || que == "FORMAS_DE_PAGO") {
            for (const auto& f : kFormasPago) {
                RegistroFormaPago r{};
                r[0] = Traducir(f.clave);
                r[1] = f.icono;
                r[2] = "0";
                r[3] = f.defecto;
                r[19] = modoId;
                GuardarFormaPago(query, "", idCuenta, r);
            }
        }
        cambio.Commit();
    } catch (const std::exception& e) {
        GuardarError("114", e.what(), query, VersionTexto());
    }
}

// The picture pickers of categories and payment methods that the movement,
// debt, coupon and shopping-list editors share: the account's live rows, in
// the account's order, with an id list parallel to the items.
#include <exception>

#include "accounts/MainFormIcons.h"
#include "core/ErrorLog.h"
#include "core/QueryHelpers.h"
#include "movements/MainFormMovements.h"
#include "platform/ui/ImageList.h"

using platform::TImagePicker;
using platform::TLiteQuery;
using platform::TStringList;

namespace {

// Ends the picker's update however the filling ends.
class Actualizacion {
public:
    explicit Actualizacion(TImagePicker* picker) : picker_(picker) { picker_->BeginUpdate(); }
    ~Actualizacion() { picker_->EndUpdate(); }
    Actualizacion(const Actualizacion&) = delete;
    Actualizacion& operator=(const Actualizacion&) = delete;

private:
    TImagePicker* picker_;
};

// Categories by name when the account asks for it; otherwise (0, empty or
// no account row) the most used first.
std::string OrdenCategorias(TLiteQuery* query, const std::string& idCuenta) {
    LimpiarSQL(query);
    query->SQL.Add("SELECT compt_tipo_orden FROM COMPTES WHERE _id=" + TextoSQL(idCuenta));
    if (AbrirConsulta(query, 666, true) == FalloSQL) throw std::runtime_error("COMPTES could not be read");
    const std::string orden = query->Eof() ? "" : query->Fields(0).AsString();
    CerrarConsulta(query);
    return orden.empty() || orden == "0" ? " ORDER BY counter_sels DESC,nombre_cat" : " ORDER BY nombre_cat";
}

}  // namespace

void MainFormMovements::CargarSelectorCategorias(const std::string& tipo, TImagePicker* picker, TStringList* ids,
                                                 const std::string& idCuenta, TLiteQuery* query, bool limpiar) {
    try {
        Actualizacion actualizacion(picker);
        if (limpiar) {
            picker->Clear();
            if (ids) ids->Clear();
        }
        std::string sql;
        if (tipo == "FORMA_DE_PAGO") {
            sql = "SELECT fp_icono,fp_nombre,_id FROM FORMA_DE_PAGO WHERE fp_baja=0 AND id_cuenta=" +
                  TextoSQL(idCuenta) + " ORDER BY fp_nombre";
        } else if (tipo == "CATEGORIES") {
            const std::string orden = OrdenCategorias(query, idCuenta);
            sql = "SELECT icono_cat,nombre_cat,_id FROM CATEGORIES WHERE baja=0 AND id_cuenta=" + TextoSQL(idCuenta) +
                  " AND cat_tipo=0" + orden;
        } else {
            return;
        }
        LimpiarSQL(query);
        query->SQL.Add(sql);
        if (AbrirConsulta(query, 666, true) == FalloSQL) throw std::runtime_error("The rows of " + tipo + " could not be read");
        // The icon numbers belong to the icons' part of the window.
        const auto* iconos = dynamic_cast<const MainFormIcons*>(this);
        for (; !query->Eof(); query->Next()) {
            const int imagen = iconos ? iconos->IndiceIcono(query->Fields(0).AsString()) : -1;
            picker->AddItem(query->Fields(1).AsString(), imagen);
            if (ids) ids->Add(query->Fields(2).AsString());
        }
        CerrarConsulta(query);
    } catch (const std::exception& e) {
        GuardarError("34", e.what(), LiteQueryErrores, VersionTexto());
    }
}

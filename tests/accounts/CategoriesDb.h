// A temporary application folder with the categories' part of the main
// window on it, and short ways to fill and read CATEGORIES and FORMA_DE_PAGO.
#pragma once
#include <string>
#include <vector>

#include "accounts/MainFormCategories.h"
#include "core/Unitgeneral.h"
#include "tests/support/TestDb.h"

struct CategoriesDb : TestDb<MainFormCategories> {
    CategoriesDb() { EXPECT_TRUE(Open()); }

    // One column of a CATEGORIES row, "<none>" when the row is missing.
    std::string Cat(const std::string& id, const std::string& column) const {
        return Scalar("SELECT IFNULL(" + column + ",'<null>') FROM CATEGORIES WHERE _id='" + EscaparComillas(id) + "'");
    }
    // Where a row stands: its group pointer and the group name it keeps.
    std::string Place(const std::string& id) const {
        return Scalar("SELECT cat_grupo_pertenece||'|'||IFNULL(cat_grupo_nombre,'<null>') FROM CATEGORIES WHERE _id='" +
                      EscaparComillas(id) + "'");
    }
    // A row written directly: kind (0 category, 1 group) and group pointer.
    void AddCat(const std::string& id, const std::string& cuenta, int catTipo, const std::string& grupo,
                const std::string& grupoNombre = "", int baja = 0, int syncMod = 1) const {
        Exec("INSERT INTO CATEGORIES(_id,nombre_cat,icono_cat,tipo_categoria,id_cuenta,cat_tipo,cat_grupo_pertenece,"
             "cat_grupo_nombre,baja,sync_mod) VALUES('" + EscaparComillas(id) + "','n" + EscaparComillas(id) +
             "','icono_casa',0,'" + EscaparComillas(cuenta) + "'," + std::to_string(catTipo) + ",'" +
             EscaparComillas(grupo) + "','" + EscaparComillas(grupoNombre) + "'," + std::to_string(baja) + "," +
             std::to_string(syncMod) + ")");
    }
    void AddMov(const std::string& id, const std::string& cuenta, const std::string& categoria, const std::string& fecha,
                const std::string& formaPago = "0") const {
        Exec("INSERT INTO MOVIMENTS(_id,mov_categoria,mov_fecha,id_cuenta,mov_id_forma_pago,sync_mod) VALUES('" + id +
             "','" + EscaparComillas(categoria) + "','" + fecha + "','" + EscaparComillas(cuenta) + "','" +
             EscaparComillas(formaPago) + "',1)");
    }
};

// A category record with the slots the editor always fills.
inline RegistroCategoria Categoria(const std::string& nombre, const std::string& catTipo = "0",
                                   const std::string& grupo = "", const std::string& modo = "") {
    RegistroCategoria r{};
    r[0] = nombre;
    r[1] = "icono_casa";
    r[2] = catTipo;
    r[3] = "0";
    r[4] = grupo;
    r[19] = modo;
    return r;
}

inline RegistroFormaPago FormaPago(const std::string& nombre, const std::string& defecto = "",
                                   const std::string& modo = "") {
    RegistroFormaPago r{};
    r[0] = nombre;
    r[1] = "icono_banco";
    r[3] = defecto;
    r[19] = modo;
    return r;
}

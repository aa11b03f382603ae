// The real main window over a small database of accounts, categories and
// movements, for the budget tests: rows written directly, budgets through
// the store, the account opened as the program opens it.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Principalform.h"
#include "core/QueryHelpers.h"
#include "tests/support/ShellFixture.h"

class BudgetsShell : public ::testing::Test {
protected:
    void SetUp() override {
        shell.CreateSchema();
        shell.StoreLanguage("ingles");
        shell.Start();
    }

    void Account(const std::string& id, const std::string& nombre, int diaInicio = 1, const std::string& moneda = "EUR",
                 int decimales = 2) {
        shell.Exec("INSERT INTO COMPTES(_id,nombre,moneda,formato_fecha,compt_cant_decimales,compt_dia_mes_start,"
                   "compt_sec_select) VALUES(" + TextoSQL(id) + "," + TextoSQL(nombre) + "," + TextoSQL(moneda) +
                   ",'dd/MM/yyyy'," + std::to_string(decimales) + "," + std::to_string(diaInicio) + ",1)");
    }
    // tipo: 0 expense, 1 income; grupo: a group row (cat_tipo 1).
    void Category(const std::string& id, const std::string& cuenta, const std::string& nombre, int tipo = 0,
                  bool grupo = false, const std::string& icono = "icono_carrito") {
        shell.Exec("INSERT INTO CATEGORIES(_id,nombre_cat,icono_cat,tipo_categoria,id_cuenta,cat_tipo,"
                   "cat_grupo_pertenece,cat_grupo_nombre) VALUES(" + TextoSQL(id) + "," + TextoSQL(nombre) + "," +
                   TextoSQL(icono) + "," + std::to_string(grupo ? -1 : tipo) + "," + TextoSQL(cuenta) + "," +
                   (grupo ? "1" : "0") + "," + TextoSQL("-" + id) + "," + TextoSQL(nombre) + ")");
    }
    // tipo: 0 expense, 1 income; fecha a day or a moment text.
    void Movement(const std::string& cuenta, const std::string& categoria, double cantidad, int tipo,
                  const std::string& fecha) {
        shell.Exec("INSERT INTO MOVIMENTS(_id,mov_cantidad,mov_categoria,mov_tipo_mov,mov_fecha,id_cuenta,"
                   "mov_fecha_creacion) VALUES(" + TextoSQL(NuevoId()) + "," + std::to_string(cantidad) + "," +
                   TextoSQL(categoria) + "," + std::to_string(tipo) + "," + TextoSQL(fecha) + "," + TextoSQL(cuenta) +
                   ",'2026-01-01 00:00:00')");
    }
    void Open(const std::string& cuenta) { ASSERT_TRUE(MainForm->CargarCuenta(MainForm->LiteQuery1, cuenta)); }

    // A budget of the account in use through the store, with its relation
    // rows as the editor writes them.
    std::string Budget(const std::string& nombre, int tipo, const std::string& maximo, const std::string& filtroCat = "",
                       const std::string& filtroCuentas = "", bool avisar = false, const std::string& porcentaje = "100",
                       const std::string& inicioAcumula = "") {
        RegistroPresupuesto r{};
        r[kPresNombre] = nombre;
        r[kPresTipo] = std::to_string(tipo);
        r[kPresMaximo] = maximo;
        r[kPresAvisar] = avisar ? "1" : "0";
        r[kPresFiltroCat] = filtroCat;
        r[kPresFiltroCuentas] = filtroCuentas;
        r[kPresAvisarPorcentaje] = porcentaje;
        r[kPresSeAcumula] = inicioAcumula.empty() ? "0" : "1";
        r[kPresFechaIniAcumula] = inicioAcumula;
        TLiteQuery* q = MainForm->LiteQuery1;
        const std::string cuenta = MainForm->IdCuentaActual;
        const std::string id = MainForm->GuardarPresupuesto(q, "", r, cuenta);
        EXPECT_FALSE(id.empty()) << nombre;
        EXPECT_EQ(MainForm->GuardarFiltrosPresupuesto(q, "CUENTAS", id, filtroCuentas, cuenta), 1);
        EXPECT_EQ(MainForm->GuardarFiltrosPresupuesto(q, "CATEGORIAS", id, filtroCat.empty() ? "-1" : filtroCat, cuenta),
                  1);
        return id;
    }

    std::string Scalar(const std::string& sql) const { return shell.Scalar(sql); }
    std::vector<std::string> Column(const std::string& sql) const { return shell.Column(sql); }
    // The texts of the message boxes shown so far, in order.
    std::vector<std::string> Boxes() const {
        std::vector<std::string> textos;
        for (const auto& b : shell.app.dialogs.shown) textos.push_back(b.text);
        return textos;
    }
    // The data-changed mark as stored.
    std::string Mark() const { return Scalar("SELECT op_dato1_str FROM OPCIONS WHERE op_tipus='ULT_INSERCION'"); }
    // The net of expenses minus incomes straight from the file, rounded to cents.
    double Net(const std::string& condicion) const {
        return std::stod(Scalar("SELECT printf('%.2f',COALESCE(SUM(CASE WHEN m.mov_tipo_mov=1 THEN -m.mov_cantidad "
                                "ELSE m.mov_cantidad END),0)) FROM MOVIMENTS m JOIN CATEGORIES c ON "
                                "c._id=m.mov_categoria WHERE " + condicion));
    }

    Shell shell;
};

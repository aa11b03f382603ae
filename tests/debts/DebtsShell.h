// The main window offscreen with account ACC open (currency "€", two
// decimals, the date format asked for), two categories of it, and short ways
// to write debts and payments and to read the summary grid.
#pragma once
#include <string>
#include <vector>

#include "app/Principalform.h"
#include "core/QueryHelpers.h"
#include "debts/DebtRecords.h"
#include "platform/ui/Controls.h"
#include "platform/ui/StringGrid.h"
#include "tests/support/ShellFixture.h"

struct DebtsShell {
    Shell shell;

    explicit DebtsShell(const std::string& idioma = "ingles", const std::string& formato = "MM/dd/yyyy") {
        shell.CreateSchema();
        shell.StoreLanguage(idioma);
        shell.Start();
        shell.Exec("INSERT INTO COMPTES(_id,nombre,moneda,formato_fecha,compt_cant_decimales) VALUES('ACC','Home','€'," +
                   TextoSQL(formato) + ",2)");
        shell.Exec("INSERT INTO CATEGORIES(_id,id_cuenta,nombre_cat,icono_cat,cat_tipo,baja,tipo_categoria) VALUES"
                   "('CAT-1','ACC','Food','icono_comer',0,0,0),('CAT-2','ACC','Home','icono_casa',0,0,0)");
        EXPECT_TRUE(MainForm->CargarCuenta(MainForm->LiteQuery1, "ACC"));
    }

    // A debt row written directly; tipo 1 is owed to me.
    void Debt(const std::string& id, const std::string& persona, int tipo, const std::string& cantidad,
              const std::string& pagada = "0", int prioridad = 5, const std::string& fecha = "2026-03-01 10:00:00",
              const std::string& expiracion = "NULL", const std::string& categoria = "CAT-1",
              const std::string& cuenta = "ACC") const {
        // Finished once something paid reaches the amount.
        const std::string estado = std::stod(pagada) > 0 && std::stod(pagada) >= std::stod(cantidad) ? "1" : "0";
        shell.Exec("INSERT INTO DEUDAS(_id,id_cuenta,de_categoria,de_tipo,de_estado,de_fecha,de_deutor,de_cantidad,"
                   "de_prioridad,de_fecha_expiracion,de_cantidad_pagada,sync_mod) VALUES(" +
                   TextoSQL(id) + "," + TextoSQL(cuenta) + "," + TextoSQL(categoria) + "," + std::to_string(tipo) + "," +
                   estado + "," + TextoSQL(fecha) + "," + TextoSQL(persona) + "," + cantidad + "," +
                   std::to_string(prioridad) + "," + expiracion + "," + pagada + ",1)");
    }

    static platform::TAdvStringGrid* Grid() { return MainForm->GridOpMenuDeudasResumen; }
    // Column `col` of every row below the heading.
    static std::vector<std::string> Column(int col) {
        std::vector<std::string> out;
        for (int r = 1; r < Grid()->RowCount(); ++r) out.push_back(Grid()->Cell(col, r));
        return out;
    }
    // Person (or label) and amount of every row below the heading.
    static std::vector<std::string> Rows() {
        std::vector<std::string> out;
        for (int r = 1; r < Grid()->RowCount(); ++r) out.push_back(Grid()->Cell(2, r) + " | " + Grid()->Cell(3, r));
        return out;
    }
    void Open() const { MainForm->ButtonAnadirDeudas->Click(); }
};

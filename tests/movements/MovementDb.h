// A temporary application folder with the movements' part of the main window
// on it, and short ways to build movement records and read MOVIMENTS rows.
#pragma once
#include <string>
#include <vector>

#include "core/QueryHelpers.h"
#include "movements/MainFormMovements.h"
#include "tests/support/TestDb.h"

struct MovementDb : TestDb<MainFormMovements> {
    MovementDb() { EXPECT_TRUE(Open()); }

    // One column of a MOVIMENTS row as SQL quotes it (12.5, 3.0, 'text',
    // NULL), so a number and a text are told apart; "<none>" without the row.
    std::string Mov(const std::string& id, const std::string& column) const {
        return Scalar("SELECT quote(" + column + ") FROM MOVIMENTS WHERE _id=" + TextoSQL(id));
    }
    int Count(const std::string& table, const std::string& where = "1") const {
        return std::stoi(Scalar("SELECT COUNT(*) FROM " + table + " WHERE " + where));
    }
    // The error-log rows whose tag is the one given.
    int Errors(const std::string& tag) const { return Count("ERRORES", "err_tipo LIKE " + TextoSQL("%:" + tag)); }
    // A movement row written directly.
    void AddMov(const std::string& id, const std::string& cuenta, const std::string& fecha,
                const std::string& enlace = "-1", const std::string& nombre = "old") const {
        Exec("INSERT INTO MOVIMENTS(_id,mov_nombre,mov_cantidad,mov_categoria,mov_fecha,id_cuenta,mov_enlazado_con,"
             "sync_mod) VALUES(" + TextoSQL(id) + "," + TextoSQL(nombre) + ",1,'CAT'," + TextoSQL(fecha) + "," +
             TextoSQL(cuenta) + "," + TextoSQL(enlace) + ",1)");
    }
};

// A movement record with every slot the editor fills.
inline RegistroMovimiento Movimiento(const std::string& cantidad = "12,50", const std::string& fecha = "2026-03-10") {
    RegistroMovimiento r{};
    r[0] = "CAT-1";
    r[1] = cantidad;
    r[2] = fecha;
    r[3] = "0";
    r[4] = "Lunch";
    r[5] = "with Ana";
    r[6] = "0";
    r[7] = "-1";
    r[11] = "FP-1";
    return r;
}

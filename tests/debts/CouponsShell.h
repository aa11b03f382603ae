// The main window offscreen with account ACC open (see DebtsShell), and short
// ways to write coupon rows and to read the coupon summary.
#pragma once
#include <string>
#include <vector>

#include "debts/CouponRecords.h"
#include "tests/debts/DebtsShell.h"

struct CouponsShell : DebtsShell {
    using DebtsShell::DebtsShell;

    // A coupon row written directly; expiracion is an SQL value ("NULL" or
    // quoted), tipo "MONEDA" or "%".
    void Coupon(const std::string& id, const std::string& fabricante, int cantidad, const std::string& valor,
                const std::string& tipo = "MONEDA", const std::string& expiracion = "NULL", int estado = 0,
                const std::string& categoria = "CAT-1", const std::string& cuenta = "ACC", int avisar = 0,
                const std::string& info = "") const {
        shell.Exec("INSERT INTO CUPONES(_id,id_cuenta,cup_fabricante,cup_fecha_expiracion,cup_tipo_valor,cup_valor,"
                   "cup_info_adicional,cup_cantidad,cup_avisar,cup_categoria,cup_estado,sync_mod) VALUES(" +
                   TextoSQL(id) + "," + TextoSQL(cuenta) + "," + TextoSQL(fabricante) + "," + expiracion + "," +
                   TextoSQL(tipo) + "," + valor + "," + TextoSQL(info) + "," + std::to_string(cantidad) + "," +
                   std::to_string(avisar) + "," + TextoSQL(categoria) + "," + std::to_string(estado) + ",1)");
    }

    static platform::TAdvStringGrid* CouponGrid() { return MainForm->GridOpMenuCuponesResumen; }
    // Maker, quantity, value, expiry and information of every row below the heading.
    static std::vector<std::string> CouponRows() {
        std::vector<std::string> out;
        auto* g = CouponGrid();
        for (int r = 1; r < g->RowCount(); ++r)
            out.push_back(g->Cell(1, r) + " | " + g->Cell(2, r) + " | " + g->Cell(3, r) + " | " + g->Cell(4, r) +
                          " | " + g->Cell(5, r));
        return out;
    }
    // The hidden ids of every row below the heading.
    static std::vector<std::string> CouponIds() {
        std::vector<std::string> out;
        for (int r = 1; r < CouponGrid()->RowCount(); ++r) out.push_back(CouponGrid()->Cell(kColCuponId, r));
        return out;
    }
    static void OpenCoupons() { MainForm->ButtonCupones->Click(); }
    std::string CouponRow(const std::string& id, const std::string& columnas) const {
        return shell.Scalar("SELECT " + columnas + " FROM CUPONES WHERE _id=" + TextoSQL(id));
    }
    int Count(const std::string& sql) const { return std::stoi(shell.Scalar("SELECT COUNT(*) FROM " + sql)); }
    std::vector<std::string> Shown() const {
        std::vector<std::string> out;
        for (const auto& b : shell.app.dialogs.shown) out.push_back(b.text);
        return out;
    }
};

// The statistics page on the real main window over a small book: three
// accounts with two years of movements (2025 and 2026), a group tree three
// levels deep, a vehicle category, a category whose only movement is 0, a
// movement stored as a moment text and monthly transfers; and short ways to
// set the options, compute, and read the table against direct sums.
#pragma once
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "app/Principalform.h"
#include "core/QueryHelpers.h"
#include "core/TextHelpers.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Pager.h"
#include "platform/ui/StringGrid.h"
#include "reports/StatisticsTable.h"
#include "tests/support/ShellFixture.h"

using V = std::vector<std::string>;
using platform::EncodeDate;

// How a test asks for the statistics.
struct Pedido {
    // The value is used twice: Compute makes it the combo's item index and Direct picks one of its
    // four period expressions with it. It must stay in 0..3, in the order week, month, year, whole
    // range.
    int periodo = PeriodoMes;
    // Both ends are included. The form yyyy-mm-dd matters, because Dia cuts it at fixed positions
    // and Direct compares it as text.
    std::string desde = "2025-01-01", hasta = "2025-12-31";
    // With all four off, the rows are told apart by movement type and period alone.
    bool categoria = false, grupo = false, formaPago = false, nombre = false;
    bool transferencias = true, vacios = false, totales = false, saldos = false;
    bool gastos = true, ingresos = true;
    // Ids are separated by commas without spaces, since InList trims nothing. Empty means no
    // condition on the account.
    std::string cuentas = "A";  // the account filter
    std::string categorias;     // the category filter
};

// Only the first ten characters are read: "2025-12-31" gives 2025, 12 and 31 from positions 0, 5
// and 8. Text that is not a number there makes std::stoi throw.
inline platform::TDateTime Dia(const std::string& texto) {
    return EncodeDate(std::stoi(texto.substr(0, 4)), std::stoi(texto.substr(5, 2)), std::stoi(texto.substr(8, 2)));
}

class StatisticsPage : public ::testing::Test {
protected:
    // The tables must exist before Book inserts into them, and the book must be in place before
    // OpenAccount fills the accounts list. A failed ASSERT in here keeps gtest from running the
    // test's body.
    void SetUp() override {
        shell.CreateSchema();
        shell.StoreLanguage();
        shell.Start();
        Book();
        OpenAccount("Home");
    }

    // Accounts A (Home), B (Savings), C (Car card).
    void Book() {
        // All the rows are gathered in this one string and run by the single Exec at the end, so
        // each piece added must close its statement with a semicolon.
        std::string sql =
            "INSERT INTO COMPTES(_id,nombre,moneda,formato_fecha,compt_cant_decimales,compt_sec_select) VALUES"
            "('A','Home','EUR','dd/MM/yyyy',2,1),('B','Savings','EUR','dd/MM/yyyy',2,1),"
            "('C','Car card','EUR','dd/MM/yyyy',2,1);"
            "INSERT INTO SALDOS_INICIALES(_id,sald_ini_ano,sald_ini_valor,id_cuenta) VALUES"
            "('S1',2025,1000,'A'),('S2',2026,1234.5,'A');";
        // id, account, name, icon, kind (1 group), parent, group name, level, vehicle, removed
        auto cat = [&](const std::string& id, const std::string& cuenta, const std::string& nombre,
                       const std::string& icono, int tipo, const std::string& padre, const std::string& grupo,
                       int nivel, int vehiculo = 0, int baja = 0) {
            sql += "INSERT INTO CATEGORIES(_id,nombre_cat,icono_cat,tipo_categoria,cat_tipo_datos,baja,id_cuenta,"
                   "cat_tipo,cat_grupo_pertenece,cat_grupo_nombre,cat_nivell_grup) VALUES(" +
                   TextoSQL(id) + "," + TextoSQL(nombre) + "," + TextoSQL(icono) + ",0," + std::to_string(vehiculo) +
                   "," + std::to_string(baja) + "," + TextoSQL(cuenta) + "," + std::to_string(tipo) + "," +
                   TextoSQL(padre) + "," + TextoSQL(grupo) + "," + std::to_string(nivel) + ");";
        };
        // A top group has its own id behind a "-" as parent and its own name as group name. The
        // rows below it carry the id and name of the group right above them, so Electricity hangs
        // at level 3 under Energy (2), Utilities (1) and House (0).
        cat("G_HOUSE", "A", "House", "icono_casa", 1, "-G_HOUSE", "House", 0);
        cat("G_UTIL", "A", "Utilities", "icono_mecanismo", 1, "G_HOUSE", "House", 1);
        cat("G_ENERGY", "A", "Energy", "icono_llamp", 1, "G_UTIL", "Utilities", 2);
        cat("G_EARN", "A", "Earnings", "icono_dinero", 1, "-G_EARN", "Earnings", 0);
        cat("C_ELEC", "A", "Electricity", "icono_llamp", 0, "G_ENERGY", "Energy", 3);
        cat("C_WATER", "A", "Water", "icono_agua", 0, "G_UTIL", "Utilities", 2);
        cat("C_RENT", "A", "Rent", "icono_sofa", 0, "G_HOUSE", "House", 1);
        cat("C_SAL", "A", "Salary", "icono_dinero", 0, "G_EARN", "Earnings", 1);
        // A category outside any group is written like a top group, as its own parent at level 0,
        // so grouping by parent still gives it a row of its own.
        cat("C_FOOD", "A", "Food", "icono_carrito", 0, "-C_FOOD", "Food", 0);
        cat("C_CAR", "A", "Car", "icono_gasolinera", 0, "-C_CAR", "Car", 0, 1);
        cat("C_GIFT", "A", "Gifts", "icono_regalo", 0, "-C_GIFT", "Gifts", 0);
        cat("G_BANK", "B", "Bank", "icono_banco", 1, "-G_BANK", "Bank", 0);
        cat("B_INT", "B", "Interest", "icono_porc", 0, "G_BANK", "Bank", 1);
        // It has the same name as account A's food under another id, so with both accounts
        // grouping by name joins what grouping by id keeps apart.
        cat("B_FOOD", "B", "Food", "icono_carrito", 0, "-B_FOOD", "Food", 0);
        cat("C3_FUEL", "C", "Fuel", "icono_gasolinera", 0, "-C3_FUEL", "Fuel", 0, 1);
        // Transfers use one id per account for both the category and the payment method. Direct
        // joins both tables, so without either row the transfers would drop out of its sums.
        for (const char* cuenta : {"A", "B", "C"}) {
            const std::string id = PrefijoTransferencia + cuenta;
            cat(id, cuenta, "Transfer", "icono_transferencia", 0, "-" + id, "Transfer", 0, 0, 1);
            sql += "INSERT INTO FORMA_DE_PAGO(_id,id_cuenta,fp_nombre,fp_icono,fp_baja) VALUES(" + TextoSQL(id) +
                   ",'" + cuenta + "','Transfer','icono_transferencia',1);";
        }
        sql += "INSERT INTO FORMA_DE_PAGO(_id,id_cuenta,fp_nombre,fp_icono,fp_defecto) VALUES"
               "('FP_CASH','A','Cash','icono_dinero',1),('FP_BANK','A','Bank transfer','icono_banco',0),"
               "('FPB','B','Savings book','icono_banco',1),('FPC','C','Credit card','icono_tarjeta_credito',1);";

        // The counter runs through all three accounts, which keeps the ids M1, M2 and so on
        // unique.
        int n = 0;
        auto mov = [&](const std::string& cuenta, const std::string& categoria, const std::string& fp, int tipo,
                       double cantidad, const std::string& fecha) {
            // std::to_string writes the decimal separator of the C locale. A comma there would
            // split the amount into two SQL values, hence the pass through ComaAPunto.
            sql += "INSERT INTO MOVIMENTS(_id,mov_nombre,mov_cantidad,mov_categoria,mov_tipo_mov,mov_id_forma_pago,"
                   "mov_fecha,id_cuenta) VALUES('M" + std::to_string(++n) + "','m'," + ComaAPunto(std::to_string(cantidad)) +
                   "," + TextoSQL(categoria) + "," + std::to_string(tipo) + "," + TextoSQL(fp) + "," +
                   TextoSQL(fecha) + "," + TextoSQL(cuenta) + ");";
        };
        for (int ano = 2025; ano <= 2026; ++ano) {
            for (int mes = 1; mes <= 12; ++mes) {
                auto dia = [&](int d) { return FechaSQL("SIN_HORA", EncodeDate(ano, mes, d)); };
                // Movements on the month's last day test the closing edge of a range, such as 28
                // February or 31 December.
                const int ultimo = platform::DaysInMonth(ano, mes);
                // This is account A's only kind of income, which lets the tests know the amount of
                // a month's income row: 2500.5.
                mov("A", "C_SAL", "FP_BANK", 1, 2500.5, dia(1));
                mov("A", "C_RENT", "FP_BANK", 0, 800, dia(5));
                // The amount tells the months apart, from 61.25 in January to 72.25 in December,
                // and repeats in the second year.
                mov("A", "C_ELEC", "FP_BANK", 0, 60.25 + mes, dia(28));
                // Odd months have no water at all, so grouping by month leaves keys that some
                // periods lack.
                if (mes % 2 == 0) mov("A", "C_WATER", "FP_CASH", 0, 20.1, dia(ultimo));
                // The vehicle's fill-up stored as a moment, as the worker writes them.
                mov("A", "C_CAR", "FP_CASH", 0, 45, dia(15) + " 00:00:00");
                // One transfer is two movements of the same day and amount, an expense in A and an
                // income in B. With both accounts in the filter they cancel out in the difference.
                mov("A", PrefijoTransferencia + "A", PrefijoTransferencia + "A", 0, 100, dia(20));
                mov("B", PrefijoTransferencia + "B", PrefijoTransferencia + "B", 1, 100, dia(20));
                // The text "2025-12-31 00:00:00" sorts after "2025-12-31", so a plain text
                // comparison would lose this movement at the end of a range.
                mov("B", "B_INT", "FPB", 1, 3.33, dia(ultimo) + " 00:00:00");
                mov("B", "B_FOOD", "FPB", 0, 12, dia(10));
                mov("C", "C3_FUEL", "FPC", 0, 50 + mes, dia(12));
            }
        }
        // Food every Thursday, some of it paid by bank transfer.
        int k = 0;
        // Both ends are Thursdays 728 days apart, which makes 105 movements. The amount cycles
        // through 35.4 to 39.4 every five weeks and the bank pays every third, so the two patterns
        // meet again after 15 weeks.
        for (platform::TDateTime d = EncodeDate(2025, 1, 2); d <= EncodeDate(2026, 12, 31); d += 7, ++k)
            mov("A", "C_FOOD", k % 3 == 0 ? "FP_BANK" : "FP_CASH", 0, 35.4 + k % 5, FechaSQL("SIN_HORA", d));
        mov("A", "C_GIFT", "FP_CASH", 0, 0, "2025-03-03");
        shell.Exec(sql);
    }

    // Opens the account as the user does from the accounts list.
    void OpenAccount(const std::string& nombre) {
        // The list is filled again first, because the book was written after the program started.
        MainForm->MostrarCuentas(MainForm->LiteQuery1, MainForm->GridCuentas);
        // Row 0 is the heading. A name that is not in the list selects nothing here and is caught
        // by the check after the click.
        for (int r = 1; r < MainForm->GridCuentas->RowCount(); ++r)
            if (MainForm->GridCuentas->Cell(0, r) == nombre) MainForm->GridCuentas->SelectRow(r);
        MainForm->ButtonMostrarCuentaSeleccionar->Click();
        ASSERT_EQ(MainForm->NombreCuentaActual, nombre);
    }

    // Sets the page as the request says (code changes run no handler), then
    // computes as an option handler does.
    void Compute(const Pedido& p) {
        // Every option is set on each call, so nothing from an earlier request in the same test
        // stays behind.
        MainForm->CBEstAgruparTipo->SetItemIndex(p.periodo);
        MainForm->DTEstFiltrIni->SetDate(Dia(p.desde));
        MainForm->DTEstFiltrFin->SetDate(Dia(p.hasta));
        MainForm->CBEstAgrCategoria->SetChecked(p.categoria);
        MainForm->CBEstAgrGrupo->SetChecked(p.grupo);
        MainForm->CBEstAgrFormaDePago->SetChecked(p.formaPago);
        MainForm->CBEstAgruparNombre->SetChecked(p.nombre);
        MainForm->CBEstIncluirTrans->SetChecked(p.transferencias);
        MainForm->CBEstVacios->SetChecked(p.vacios);
        MainForm->CBEstTotales->SetChecked(p.totales);
        MainForm->CBEstSaldos->SetChecked(p.saldos);
        MainForm->CBEstGastos->SetChecked(p.gastos);
        MainForm->CBEstIngresos->SetChecked(p.ingresos);
        // The filters are put straight into the form, without the dialog, so their captions have
        // to be brought up to date by the call that follows.
        MainForm->FiltroCuentasEstadisticas = p.cuentas;
        MainForm->FiltroCatEstadisticas = p.categorias;
        MainForm->MostrarFiltrosEstadisticas();
        // This comes after the boxes and the account filter are set, since which boxes show
        // depends on both.
        MainForm->VisibilidadOpcionesEstadisticas();
        MainForm->CalcularEstadisticas(MainForm->LiteQuery1, MainForm->GridEstFormatoTabla);
    }

    // The key a row is told by in the request's grouping: type, period and
    // the grouping's columns.
    static std::string RowKey(const platform::TAdvStringGrid* g, int r, const Pedido& p) {
        // Grouped by month, January's income starts with "1|202501". The parts and their order
        // must match the key Direct builds, or no row finds its sum.
        std::string key = g->Cell(ColEst::TipoMov, r) + "|" + g->Cell(ColEst::ClavePeriodo, r);
        // A group is told by its name when accounts are merged by name and by its id otherwise, as
        // in Direct.
        if (p.categoria && p.grupo) key += "|" + g->Cell(p.nombre ? ColEst::NombreGrupo : ColEst::IdGrupo, r);
        else if (p.categoria) key += "|" + g->Cell(ColEst::ClaveCategoria, r);
        if (p.formaPago) key += "|" + g->Cell(ColEst::IdFormaPago, r);
        return key;
    }

    // The same question asked of the database directly: movement sums by
    // the request's key, days compared by their first ten characters.
    std::map<std::string, double> Direct(const Pedido& p) const {
        // The order follows the period's number. Weeks start on Monday and the days before the
        // year's first Monday are week 00: 1 January 2025 gives "202500" and Monday the 6th gives
        // "202501".
        const char* periodo[] = {"strftime('%Y%W',substr(m.mov_fecha,1,10))",
                                 "substr(m.mov_fecha,1,4)||substr(m.mov_fecha,6,2)", "substr(m.mov_fecha,1,4)", "''"};
        std::string key = "m.mov_tipo_mov||'|'||" + std::string(periodo[p.periodo]);
        if (p.categoria && p.grupo) key += "||'|'||" + std::string(p.nombre ? "c.cat_grupo_nombre" : "c.cat_grupo_pertenece");
        else if (p.categoria) key += "||'|'||" + std::string(p.nombre ? "c.nombre_cat" : "c._id");
        if (p.formaPago) key += "||'|'||m.mov_id_forma_pago";
        // Cutting the day to ten characters makes a movement stored as a moment count on the last
        // day of the range too.
        std::string where = "substr(m.mov_fecha,1,10) BETWEEN '" + p.desde + "' AND '" + p.hasta + "'";
        where += InList("m.id_cuenta", p.cuentas) + InList("m.mov_categoria", p.categorias);
        // The prefix is exactly ten characters long, which is why ten are cut from the category
        // id.
        if (!p.transferencias) where += " AND substr(m.mov_categoria,1,10)<>'666777888-'";
        if (!p.gastos) where += " AND m.mov_tipo_mov<>0";
        if (!p.ingresos) where += " AND m.mov_tipo_mov<>1";
        // Key and sum come back as one text, such as "0|202501|C_RENT=800.000000", because Column
        // is read here as a plain list of strings.
        const V filas = shell.Column("SELECT k||'='||printf('%.6f',s) FROM (SELECT " + key +
                                     " AS k,SUM(m.mov_cantidad) AS s FROM MOVIMENTS m JOIN CATEGORIES c ON "
                                     "c._id=m.mov_categoria JOIN FORMA_DE_PAGO fp ON fp._id=m.mov_id_forma_pago WHERE " +
                                     where + " GROUP BY k)");
        std::map<std::string, double> sumas;
        for (const std::string& f : filas) {
            // The search goes from the end, as a key made of names could hold an "=" while the
            // printed amount cannot.
            const size_t igual = f.rfind('=');
            sumas[f.substr(0, igual)] += std::stod(f.substr(igual + 1));
        }
        return sumas;
    }
    // An empty list adds no condition, so it means all. "A,B" becomes a condition on the two
    // quoted ids.
    static std::string InList(const std::string& columna, const std::string& lista) {
        if (lista.empty()) return "";
        std::string in;
        size_t a = 0;
        while (a <= lista.size()) {
            // Without a further comma find gives npos, which the minimum turns into the list's
            // length. For "A,B" the cuts are at 1 and 3.
            const size_t b = std::min(lista.find(',', a), lista.size());
            in += (in.empty() ? "" : ",") + TextoSQL(lista.substr(a, b - a));
            // After the last item this passes the list's length and ends the loop.
            a = b + 1;
        }
        return " AND " + columna + " IN (" + in + ")";
    }

    // The amount column: the last but one of the visible ones.
    static int AmountCol(const platform::TAdvStringGrid* g) { return g->ColCount() - 2; }
    platform::TAdvStringGrid* Table() const { return MainForm->GridEstFormatoTabla; }
    int Errors(const std::string& tag) const {
        // The tag is looked for right after a colon, and whatever follows it is accepted, so "174"
        // would also count "1740".
        return std::stoi(shell.Scalar("SELECT COUNT(*) FROM ERRORES WHERE err_tipo LIKE " + TextoSQL("%:" + tag + "%")));
    }
    // Every data row of the table.
    V DataRows(int col) const {
        V out;
        // The fixed rows on top, with totals, balances and headings, are left out.
        for (int r = Table()->FixedRows(); r < Table()->RowCount(); ++r) out.push_back(Table()->Cell(col, r));
        return out;
    }

    // gtest builds a new fixture for each test, so each starts from its own shell and book.
    Shell shell;
};

// The real main window over an account with two categories, for the
// shopping-list tests: lists written directly, items through the item store
// (each new one on top), and the order and marks read back from the file.
#pragma once
#include <string>
#include <vector>

#include "planning/MainFormShopping.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Pager.h"
#include "platform/ui/StringGrid.h"
#include "tests/planning/BudgetsFixture.h"

class ShoppingShell : public BudgetsShell {
protected:
    using V = std::vector<std::string>;

    void SetUp() override {
        BudgetsShell::SetUp();
        Account("A", "Casa");
        Account("B", "Trabajo");
        Category("FOOD", "A", "Food");
        Category("HOME", "A", "Home", 0, false, "icono_casa");
        Category("OTHER", "B", "Other");
        Open("A");
    }

    void List(const std::string& id, const std::string& nombre, int prioridad = 5, const std::string& fecha = "",
              const std::string& cuenta = "A", const std::string& icono = "icono_carrito") {
        shell.Exec("INSERT INTO LISTA_COMPRAS(_id,id_cuenta,lista_nombre,lista_prioridad,lista_fecha,lista_icono,"
                   "lista_notas,sync_mod) VALUES(" + TextoSQL(id) + "," + TextoSQL(cuenta) + "," + TextoSQL(nombre) +
                   "," + std::to_string(prioridad) + "," + (fecha.empty() ? "NULL" : TextoSQL(fecha)) + "," +
                   TextoSQL(icono) + ",'',1)");
    }
    // A new item through the store: it goes to the top of its list.
    std::string Item(const std::string& lista, const std::string& nombre, const std::string& precio = "",
                     const std::string& cantidad = "", const std::string& descuento = "",
                     const std::string& tipoDescuento = "", const std::string& categoria = "FOOD",
                     const std::string& cuenta = "A") {
        RegistroValorLista r{};
        r[kValNombre] = nombre;
        r[kValCategoria] = categoria;
        r[kValPrecioU] = precio;
        r[kValCantidad] = cantidad;
        r[kValDescuento] = descuento;
        r[kValTipoDescu] = tipoDescuento;
        const std::string id = MainForm->GuardarValorLista(MainForm->LiteQuery1, "", cuenta, lista, r);
        EXPECT_FALSE(id.empty()) << nombre;
        return id;
    }
    // Names of a list's items by position, each with its position: "B:2".
    V Order(const std::string& lista, const std::string& cuenta = "A") const {
        return Column("SELECT lista_val_nombre||':'||lista_val_posicio FROM LISTA_VALORES WHERE lista_id=" +
                      TextoSQL(lista) + " AND id_cuenta=" + TextoSQL(cuenta) +
                      " ORDER BY lista_val_posicio,lista_val_nombre");
    }
    std::string IdOf(const std::string& nombre) const {
        return Scalar("SELECT _id FROM LISTA_VALORES WHERE lista_val_nombre=" + TextoSQL(nombre));
    }

    // The lists page as the ribbon shows it, and a list opened from it.
    platform::TAdvStringGrid* Lists() {
        MainForm->PagerListaDeCompras->SetActivePage(MainForm->PaginaListaDeComprasResumen);
        MainForm->CargarListasCompras(MainForm->LiteQuery1, MainForm->GridListaDeComprasLista);
        return MainForm->GridListaDeComprasLista;
    }
    int ListRow(const std::string& id) {
        platform::TAdvStringGrid* g = MainForm->GridListaDeComprasLista;
        for (int r = 1; r < g->RowCount(); ++r)
            if (g->Cell(MainFormShopping::kColListaId, r) == id) return r;
        return -1;
    }
    platform::TAdvStringGrid* OpenList(const std::string& id) {
        Lists();
        const int r = ListRow(id);
        EXPECT_GE(r, 1) << id;
        MainForm->GridListaDeComprasLista->SelectRow(r);
        MainForm->ButtonListaComprasListaSeleccionar->Click();
        return MainForm->GridListaComprasValoresGrid;
    }
    // The items grid's names from row 1 to the row before the total.
    V GridNames() const {
        platform::TAdvStringGrid* g = MainForm->GridListaComprasValoresGrid;
        V n;
        for (int r = 1; r < g->RowCount(); ++r)
            if (!g->Cell(MainFormShopping::kColValId, r).empty()) n.push_back(g->Cell(3, r));
        return n;
    }
    int ItemRow(const std::string& nombre) const {
        platform::TAdvStringGrid* g = MainForm->GridListaComprasValoresGrid;
        for (int r = 1; r < g->RowCount(); ++r)
            if (!g->Cell(MainFormShopping::kColValId, r).empty() && g->Cell(3, r) == nombre) return r;
        return -1;
    }
};
